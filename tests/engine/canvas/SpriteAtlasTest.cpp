/*
 * Checks packing pictures into one shared texture and making that texture's pixels late. The first
 * tests read the built-in atlas through Get and measure sprites by turning their uv rectangles
 * back into pixel rectangles. The later ones pack small counted pictures, so that the moment of
 * drawing can be told apart from the moment of packing: slots and sizes come from Pack, pixels
 * from the first call of pixels(). The last test exercises the deferred texture on its own.
 */
#include "engine/canvas/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/Rect.h"

namespace hs {
namespace {

// Averages the alpha byte, the fourth of each pixel, over the sprite's part of the texture and
// scales it to 0..1. A sprite of no area gives 0/0, a NaN, which fails the comparisons made on the
// result.
float MeanAlpha(const Sprite& sprite) {
  const Texture& t = *sprite.texture;
  const int x0 = static_cast<int>(sprite.uvMin.x * t.width()),
            x1 = static_cast<int>(sprite.uvMax.x * t.width());
  const int y0 = static_cast<int>(sprite.uvMin.y * t.height()),
            y1 = static_cast<int>(sprite.uvMax.y * t.height());
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += t.pixels()[static_cast<size_t>((y * t.width() + x) * 4 + 3)];
  return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)) / 255.0);
}

TEST(SpriteAtlas, EveryNamedSpriteHasPixels) {
  const SpriteAtlas& atlas = SpriteAtlas::Shared();
  for (const char* name : {"white", "rounded", "rounded_small", "circle", "ring", "gradient", "shadow",
                           "coin", "lock", "key", "gift", "check", "hand", "play", "cog", "star"}) {
    Result<std::shared_ptr<const Sprite>> sprite = atlas.Get(name);
    // Must be an ASSERT: the lines below dereference the result, which holds a sprite only on
    // success.
    ASSERT_TRUE(sprite) << sprite.error();
    EXPECT_EQ((*sprite)->texture, atlas.texture());
    const float alpha = MeanAlpha(**sprite);
    EXPECT_GT(alpha, 0.05f) << name << " is empty";
  }
  EXPECT_NEAR(MeanAlpha(**atlas.Get("white")), 1.f, 1e-3f);
  // A disc touching the sides of its square covers pi/4 of it, about 0.785; the tolerance leaves
  // room for the soft edge and for whole pixels.
  EXPECT_NEAR(MeanAlpha(**atlas.Get("circle")), 3.14159f / 4.f, 0.02f);
}

TEST(SpriteAtlas, UnknownNameIsAClearError) {
  Result<std::shared_ptr<const Sprite>> missing = SpriteAtlas::Shared().Get("coins");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("unknown sprite 'coins'"), std::string::npos);
  EXPECT_NE(missing.error().find("coin"), std::string::npos) << "lists the known names";
}

TEST(SpriteAtlas, StretchingPanelsCarryBorders) {
  EXPECT_GT((*SpriteAtlas::Shared().Get("rounded"))->border.x, 0.f);
  EXPECT_EQ((*SpriteAtlas::Shared().Get("circle"))->border, Vector4(0.f));
}

TEST(SpriteAtlas, SpritesDoNotOverlap) {
  const SpriteAtlas& atlas = SpriteAtlas::Shared();
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (const std::string& name : atlas.names()) sprites.push_back(*atlas.Get(name));
  // Starting j at i + 1 takes each pair once and never compares a sprite with itself.
  for (size_t i = 0; i < sprites.size(); ++i)
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      const Rect a{sprites[i]->uvMin, sprites[i]->uvMax}, b{sprites[j]->uvMin, sprites[j]->uvMax};
      const Rect overlap = a.Intersect(b);
      // Either side being zero or negative means no shared area, so neighbours that merely touch
      // along an edge pass.
      EXPECT_TRUE(overlap.width() <= 0.f || overlap.height() <= 0.f)
          << sprites[i]->name << " / " << sprites[j]->name;
    }
}

// Pictures of one colour each, counting how often they are drawn.
struct CountedSources {
  int draws = 0;
  std::vector<SpriteAtlas::Source> Make() {
    std::vector<SpriteAtlas::Source> sources;
    for (int i = 0; i < 3; ++i) {
      // Gives 10x20, 16x16 and 22x12, so every slot has a different shape.
      const int w = 10 + 6 * i, h = 20 - 4 * i;
      // The picture function holds a pointer to this struct, so the struct must stay alive and in
      // place until the pixels have been made.
      sources.push_back({"s" + std::to_string(i), w, h, [this, w, h, i] {
                           ++draws;
                           PixelImage image(w, h);
                           for (int y = 0; y < h; ++y)
                             for (int x = 0; x < w; ++x)
                               image.Set(x, y, Color(0.2f * static_cast<float>(i + 1), 0, 0, 1));
                           return image;
                         }});
    }
    return sources;
  }
};

TEST(SpriteAtlas, PacksNowAndDrawsAtTheFirstRead) {
  CountedSources counted;
  // The pictures take 200, 256 and 264 pixels of the 4096 available, so this packing has room to
  // spare.
  Result<SpriteAtlas> atlas = SpriteAtlas::Pack(counted.Make(), 64, "test");
  ASSERT_TRUE(atlas) << atlas.error();
  EXPECT_EQ(counted.draws, 0);
  EXPECT_FALSE(atlas->texture()->pixelsMade());
  const Sprite& middle = **atlas->Get("s1");
  EXPECT_EQ(middle.size, Vector2(16, 16)) << "sizes are known before any pixel";

  const std::vector<uint8_t>& pixels = atlas->texture()->pixels();
  EXPECT_EQ(counted.draws, 3);
  ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
  for (int i = 0; i < 3; ++i) {
    const Sprite& sprite = **atlas->Get("s" + std::to_string(i));
    // uvMin times the side of 64 is the slot's first pixel; its red byte is 0.2 * 255 = 51 for s0,
    // 102 for s1 and 153 for s2, so swapped slots would show.
    const int x = static_cast<int>(sprite.uvMin.x * 64.f), y = static_cast<int>(sprite.uvMin.y * 64.f);
    EXPECT_EQ(pixels[static_cast<size_t>((y * 64 + x) * 4)], static_cast<uint8_t>(51 * (i + 1)))
        << sprite.name << " is drawn in its own slot";
  }
  atlas->texture()->pixels();
  EXPECT_EQ(counted.draws, 3) << "drawn once";
}

TEST(SpriteAtlas, TooSmallAnAtlasNamesTheSpriteThatDoesNotFit) {
  CountedSources counted;
  // s0 is 20 high and s2 is 22 wide, so neither can fit a side of 16 and packing has to fail
  // before anything is drawn.
  Result<SpriteAtlas> atlas = SpriteAtlas::Pack(counted.Make(), 16, "tiny");
  ASSERT_FALSE(atlas);
  EXPECT_NE(atlas.error().find("atlas 'tiny'"), std::string::npos) << atlas.error();
  EXPECT_EQ(counted.draws, 0);
}

TEST(DeferredTexture, MadeOnceOnFirstReadAndDroppedByResize) {
  int made = 0;
  auto texture = Texture::CreateDeferred(2, 1, [&made] {
    ++made;
    return std::vector<uint8_t>(8, 7);
  });
  EXPECT_EQ(texture->width(), 2);
  const uint64_t version = texture->version();
  // Asking for writable pixels runs the maker first and raises the version; the later read finds
  // the same bytes without a second run.
  EXPECT_EQ(texture->mutablePixels()[0], 7) << "writing starts from the made pixels";
  EXPECT_GT(texture->version(), version);
  EXPECT_EQ(texture->pixels()[1], 7);
  EXPECT_EQ(made, 1);

  auto resized = Texture::CreateDeferred(2, 1, [&made] {
    ++made;
    return std::vector<uint8_t>(8, 7);
  });
  // One pixel of four bytes replaces the pending two-pixel picture. The count stays at the 1 left
  // by the first texture, since this maker never runs.
  resized->Resize(1, 1, {1, 2, 3, 4});
  EXPECT_TRUE(resized->pixelsMade());
  EXPECT_EQ(resized->pixels()[3], 4);
  EXPECT_EQ(made, 1) << "new pixels replace the ones not yet made";
}

}  // namespace
}  // namespace hs
