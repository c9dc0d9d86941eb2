/*
 * Turns a list of picture recipes into one texture and a map of named regions in it. Pack reserves
 * the slots first, gives the texture a callback that draws the pictures into them later, and works
 * out the sprites' UVs from the same slots at once. The size declared in a source therefore fixes
 * the layout, and its drawing has to match. Shared builds the built-in set once, and Get looks up
 * what Pack stored.
 */
#include "engine/canvas/SpriteAtlas.h"

#include <algorithm>

#include "engine/canvas/AtlasPacker.h"
#include "engine/canvas/ShapeRaster.h"
#include "engine/core/Assert.h"

namespace hs {

namespace {

// Sizes are stated twice, for the layout and for the drawing, and DrawAtlas aborts when they
// differ. The borders clear the curved corners: radius 32 gets 40, radius 14 gets 18, and the
// shadow's 56 is its radius 32 plus its blur 24.
std::vector<SpriteAtlas::Source> Sources() {
  std::vector<SpriteAtlas::Source> out;
  out.push_back({"white", 8, 8, [] { return ShapeRaster::Solid(8); }});
  out.push_back({"rounded", 96, 96, [] { return ShapeRaster::RoundedRect(96, 96, 32.f); }, Vector4(40.f)});
  out.push_back(
      {"rounded_small", 48, 48, [] { return ShapeRaster::RoundedRect(48, 48, 14.f); }, Vector4(18.f)});
  out.push_back({"circle", 128, 128, [] { return ShapeRaster::Disc(128); }});
  out.push_back({"ring", 128, 128, [] { return ShapeRaster::Ring(128, 14.f); }});
  out.push_back({"gradient", 8, 128, [] {
                   return ShapeRaster::VerticalGradient(8, 128, Color::White(), Color(0.55f, 0.55f, 0.55f));
                 }});
  out.push_back({"shadow", 128, 128, [] { return ShapeRaster::SoftShadow(128, 32.f, 24.f); }, Vector4(56.f)});
  out.push_back({"coin", 128, 128, [] { return ShapeRaster::Coin(128); }});
  // Font Awesome 4 code points.
  const std::pair<const char*, uint32_t> icons[] = {
      {"lock", 0xF023}, {"key", 0xF084}, {"gift", 0xF06B}, {"check", 0xF00C},  {"hand", 0xF25A},
      {"play", 0xF04B}, {"cog", 0xF013}, {"star", 0xF005}, {"volume", 0xF028}, {"music", 0xF001}};
  for (const auto& [name, codepoint] : icons) {
    // Checked while the list is built, because the glyph itself is drawn only when the pixels are
    // wanted.
    HS_ASSERT(Font::Icons().HasGlyph(codepoint), "the icon font lacks a glyph the atlas needs");
    out.push_back(
        {name, 128, 128, [codepoint] { return ShapeRaster::Glyph(Font::Icons(), codepoint, 128); }});
  }
  return out;
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Shared() {
  // Initialised by the first call, and only once even if several threads arrive together.
  static const SpriteAtlas atlas = Build();
  return atlas;
}

SpriteAtlas SpriteAtlas::Build() {
  Result<SpriteAtlas> atlas = Pack(Sources(), 1024, "sprites");
  HS_ASSERT(atlas, "the sprite atlas texture is too small for its sprites");
  return std::move(*atlas);
}

namespace {

struct Placed {
  SpriteAtlas::Source source;
  AtlasPacker::Slot slot;
};

std::vector<uint8_t> DrawAtlas(std::vector<Placed>& placed, int size) {
  // The zero fill leaves pixels outside the slots fully transparent.
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (Placed& entry : placed) {
    const PixelImage image = entry.source.draw();
    // A larger picture would overwrite its neighbours; a smaller one would leave its UVs covering
    // empty pixels.
    HS_ASSERT(image.width == entry.source.width && image.height == entry.source.height,
              "a sprite drew another size than it was laid out at");
    // Rows run in the same order in both buffers. In a 1024 atlas, row 0 of a picture at slot (10,
    // 20) starts at byte (20 * 1024 + 10) * 4 = 81960.
    for (int y = 0; y < image.height; ++y)
      std::copy_n(image.rgba.begin() + y * image.width * 4, image.width * 4,
                  pixels.begin() + ((entry.slot.y + y) * size + entry.slot.x) * 4);
  }
  return pixels;
}

}  // namespace

Result<SpriteAtlas> SpriteAtlas::Pack(std::vector<Source> sources, int size, std::string textureName) {
  SpriteAtlas atlas;
  AtlasPacker packer(size, size, 2);
  // Shared with the drawing callback, which needs the sources after this function has returned.
  auto placed = std::make_shared<std::vector<Placed>>();
  for (Source& source : sources) {
    const std::optional<AtlasPacker::Slot> slot = packer.Pack(source.width, source.height);
    if (!slot)
      return Error{"sprite '" + source.name + "' (" + std::to_string(source.width) + "x" +
                   std::to_string(source.height) + ") does not fit in the " + std::to_string(size) + "x" +
                   std::to_string(size) + " atlas '" + textureName + "'"};
    placed->push_back({source, *slot});
  }
  // The name is moved only here, since the error message above still reads it.
  atlas.texture_ = Texture::CreateDeferred(
      size, size, [placed, size] { return DrawAtlas(*placed, size); }, std::move(textureName));
  for (const Placed& entry : *placed) {
    const Source& source = entry.source;
    const AtlasPacker::Slot& slot = entry.slot;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = source.name;
    sprite->texture = atlas.texture_;
    // Half a texel in from the edge keeps filtering from reading the neighbours.
    const Vector2 inset(0.5f);
    const float extent = static_cast<float>(size);
    // An 8 pixel wide sprite at x = 0 in a 1024 atlas spans u from 0.5 / 1024 to 7.5 / 1024.
    sprite->uvMin = (Vector2(static_cast<float>(slot.x), static_cast<float>(slot.y)) + inset) / extent;
    sprite->uvMax =
        (Vector2(static_cast<float>(slot.x + source.width), static_cast<float>(slot.y + source.height)) -
         inset) /
        extent;
    sprite->size = {static_cast<float>(source.width), static_cast<float>(source.height)};
    sprite->border = source.border;
    // With a repeated name the later source wins the entry, though both take up space in the
    // texture.
    atlas.sprites_[source.name] = std::move(sprite);
  }
  return atlas;
}

Result<std::shared_ptr<const Sprite>> SpriteAtlas::Get(std::string_view name) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  std::string known;
  for (const auto& entry : sprites_) known += (known.empty() ? "" : ", ") + entry.first;
  return Error{"unknown sprite '" + std::string(name) + "' (known: " + known + ")"};
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& entry : sprites_) out.push_back(entry.first);
  return out;
}

}  // namespace hs
