/*
 * Draws the HUD's badges, discs, glyphs and words pixel by pixel and hands each out as a shared
 * sprite. A public maker supplies a key, a size and a drawing lambda; the first request makes a
 * deferred texture and records it, later requests get the cached sprite, and the lambda runs only
 * when the pixels are read. A lambda therefore captures what it needs by value, and its picture
 * must have the size declared beforehand. Textures() returns the record, which holds just the
 * sprites requested by then.
 */
#include "content/ui/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "content/ui/IconGlyphs.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/ShapeRaster.h"
#include "engine/core/Assert.h"

namespace hs::content::HudSprites {
namespace {

// The one list behind DeferredSprite and Textures(). It holds shared pointers and nothing removes
// them, so a texture made here lives until the program ends.
std::vector<std::shared_ptr<Texture>>& MadeTextures() {
  static std::vector<std::shared_ptr<Texture>> made;
  return made;
}

// The picture is drawn when the texture is first read, so the HUD's many sprites cost nothing
// until they are shown (and nothing at all headless).
template <class Draw>
std::shared_ptr<const Sprite> DeferredSprite(const std::string& name, int width, int height, Draw draw) {
  auto texture = Texture::CreateDeferred(
      width, height, [draw = std::move(draw)] { return draw().rgba; }, name);
  // Recorded before the next line moves the pointer away.
  MadeTextures().push_back(texture);
  return Sprite::FromTexture(std::move(texture), name);
}

// Sprites are made once per name; the HUD asks for the same few many times.
template <class Draw>
std::shared_ptr<const Sprite> Cached(const std::string& name, int width, int height, Draw draw) {
  // A static in a template is one map per lambda type, so a name has to be unique only within its
  // call site.
  static std::map<std::string, std::shared_ptr<const Sprite>> cache;
  auto& slot = cache[name];
  if (!slot) slot = DeferredSprite(name, width, height, std::move(draw));
  return slot;
}

// `over` drawn on `under`, straight alpha.
Color Blend(const Color& under, const Color& over) {
  // Half-opaque on half-opaque gives a = 0.5 + 0.5 * 0.5 = 0.75, and a colour of two thirds `over`
  // and one third `under`. Two fully clear colours give 0, which must leave before the division.
  const float a = over.a + under.a * (1.f - over.a);
  if (a <= 0.f) return Color(0, 0, 0, 0);
  auto channel = [&](float o, float u) { return (o * over.a + u * under.a * (1.f - over.a)) / a; };
  return Color(channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b), a);
}

// Draws the white shape `shape`, tinted, centred on `image`.
void Stamp(PixelImage& image, const PixelImage& shape, const Color& tint) {
  // A 132 disc on a 160 image starts at 14. A shape larger than the image would start at negative
  // coordinates.
  const int ox = (image.width - shape.width) / 2, oy = (image.height - shape.height) / 2;
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x) {
      const Color s = shape.Get(x, y);
      if (s.a <= 0.f) continue;
      const Color c(tint.r * s.r, tint.g * s.g, tint.b * s.b, tint.a * s.a);
      image.Set(ox + x, oy + y, Blend(image.Get(ox + x, oy + y), c));
    }
}

// A white halo fading out from `inner` to the image's edge.
PixelImage Halo(int size, float inner) {
  PixelImage image(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      // With size 160 and inner 60, a pixel 70 from the centre gets t = (80 - 70) / 20 = 0.5,
      // which the smoothing below keeps at 0.5. `inner` must stay under half the size, or the
      // divisor is zero or negative.
      const float t = std::clamp((half - d) / (half - inner), 0.f, 1.f);
      image.Set(x, y, Color(1, 1, 1, t * t * (3.f - 2.f * t)));
    }
  return image;
}

// Pixels of outline round the letters, read by both WordSize and Word.
constexpr int kWordOutline = 9;

// The word's picture size in pixels, from the font's metrics alone.
std::pair<int, int> WordSize(const std::string& text, float pixelSize) {
  // Each side gets the outline and 2 spare pixels, hence 2 * 9 + 4 = 22 on both axes. Word takes
  // its image size from here too, so the declared texture and its pixels agree.
  const Font& font = Font::DefaultText();
  float width = 0.f;
  for (char c : text) width += font.Advance(static_cast<unsigned char>(c), pixelSize);
  return {
      static_cast<int>(std::ceil(width)) + 2 * kWordOutline + 4,
      static_cast<int>(std::ceil(font.Ascent(pixelSize) - font.Descent(pixelSize))) + 2 * kWordOutline + 4};
}

// Gathers all the letters into one coverage map, grows that into the outline and colours both
// last, so one letter's outline can't cover its neighbour's fill.
PixelImage Word(const std::string& text, float pixelSize) {
  const Font& font = Font::DefaultText();
  constexpr int kOutline = kWordOutline;
  const float descent = font.Descent(pixelSize);
  const auto [w, h] = WordSize(text, pixelSize);
  std::vector<float> coverage(static_cast<size_t>(w * h), 0.f);
  float pen = kOutline + 2.f;
  // Rows count upwards from the bottom. The descent is negative, so the baseline is raised by its
  // depth to leave room for tails.
  const int baseline = kOutline + 2 + static_cast<int>(std::ceil(-descent));
  for (char c : text) {
    const GlyphBitmap g = font.Rasterize(static_cast<unsigned char>(c), pixelSize);
    // Only the position is rounded; the pen keeps its fraction, so rounding errors don't add up
    // along the word.
    const int left = static_cast<int>(std::lround(pen)) + g.offsetX, bottom = baseline + g.offsetY;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int tx = left + x, ty = bottom + y;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        float& cell = coverage[static_cast<size_t>(ty * w + tx)];
        // Neighbouring glyph boxes may overlap. The larger value wins, so an empty corner can't
        // erase a letter already there.
        cell = std::max(cell, g.coverage[static_cast<size_t>(y * g.width + x)] / 255.f);
      }
    pen += font.Advance(static_cast<unsigned char>(c), pixelSize);
  }
  // The outline is the coverage grown by a disc; the fill runs from pale gold at the top to amber.
  const std::vector<float> grown = ShapeRaster::GrowByDisc(coverage, w, h, kOutline);
  PixelImage image(w, h);
  const Color top = Color::Hex(0xfff0a0), bottom = Color::Hex(0xff9a1a), ink = Color::Hex(0x3a1a0a);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(y * w + x);
      const Color shade = Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(h));
      image.Set(x, y,
                Blend(Color(ink.r, ink.g, ink.b, grown[at]), Color(shade.r, shade.g, shade.b, coverage[at])));
    }
  return image;
}

}  // namespace

std::shared_ptr<const Sprite> Glyph(uint32_t codepoint) {
  HS_ASSERT(Font::Icons().HasGlyph(codepoint), "the icon font lacks a glyph the HUD needs");
  char name[16];
  // The prefix and at most eight hex digits take 14 characters, which fit with the terminator.
  std::snprintf(name, sizeof name, "glyph_%04x", codepoint);
  return Cached(name, 128, 128, [codepoint] { return ShapeRaster::Glyph(Font::Icons(), codepoint, 128); });
}

// `name` is the whole cache key, so each mix of colours and glow needs its own; a repeated name
// returns the first disc.
std::shared_ptr<const Sprite> StatusDisc(const char* name, Color fill, Color rim, bool glow) {
  return Cached(std::string("disc_") + name, 160, 160, [fill, rim, glow] {
    PixelImage image(160, 160);
    // The halo begins to fade at radius 60, inside the rim disc's 66, so no gap shows between
    // them. The 112 disc then leaves a rim 10 pixels wide.
    if (glow) Stamp(image, Halo(160, 60.f), Color(rim.r, rim.g, rim.b, 0.8f));
    Stamp(image, ShapeRaster::Disc(132), rim);
    Stamp(image, ShapeRaster::Disc(112), fill);
    return image;
  });
}

std::shared_ptr<const Sprite> CheckBadge() {
  return Cached("check_badge", 96, 96, [] {
    PixelImage image(96, 96);
    // Discs of 96 and 80 leave a cream edge 8 pixels wide. Each stamp covers the one before, so
    // the order matters.
    Stamp(image, ShapeRaster::Disc(96), Color::Hex(0xfff3dc));
    Stamp(image, ShapeRaster::Disc(80), Color::Hex(0x4f9e5c));
    Stamp(image, ShapeRaster::Glyph(Font::Icons(), IconGlyph::kCheck, 64), Color::White());
    return image;
  });
}

std::shared_ptr<const Sprite> CrossBadge() {
  return Cached("cross_badge", 96, 96, [] {
    PixelImage image(96, 96);
    Stamp(image, ShapeRaster::Disc(96), Color::Hex(0xfff3dc));
    Stamp(image, ShapeRaster::Disc(80), Color::Hex(0xc8503c));
    Stamp(image, ShapeRaster::Glyph(Font::Icons(), IconGlyph::kCross, 60), Color::White());
    return image;
  });
}

std::shared_ptr<const Sprite> ComplimentWord(ComplimentTypeName name) {
  // Drawn at three times its native size: the pop-up shows it scaled up by 3, and stays sharp.
  auto word = [](const char* key, const char* text, float pixelSize) {
    // A cache apart from Cached, because the sprite is resized before it is stored. Being static,
    // it is one map for all the words.
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    auto& slot = cache[key];
    if (!slot) {
      const auto [width, height] = WordSize(text, pixelSize);
      // DeferredSprite returns a const sprite, so a copy is made to be resized.
      auto sprite = std::make_shared<Sprite>(*DeferredSprite(
          key, width, height, [text = std::string(text), pixelSize] { return Word(text, pixelSize); }));
      // A picture 600 pixels wide gets size 200, and scaled by 3 it covers 600 units again.
      sprite->size /= 3.f;
      slot = std::move(sprite);
    }
    return slot;
  };
  switch (name) {
    case ComplimentTypeName::Fantastic: return word("word_fantastic", "FANTASTIC!", 96.f);
    case ComplimentTypeName::Wow: return word("word_wow", "WOW!", 132.f);
    case ComplimentTypeName::Great:
    case ComplimentTypeName::Count: break;
  }
  // Great ends up here, and so does Count, which has no word of its own.
  return word("word_great", "GREAT!", 116.f);
}

// A copy of the list: sprites made later aren't in it, so call this after the ones to upload have
// been requested.
std::vector<std::shared_ptr<Texture>> Textures() { return MadeTextures(); }

}  // namespace hs::content::HudSprites
