#include "engine/canvas/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "engine/canvas/Rect.h"

namespace hs {
namespace {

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
    ASSERT_TRUE(sprite) << sprite.error();
    EXPECT_EQ((*sprite)->texture, atlas.texture());
    const float alpha = MeanAlpha(**sprite);
    EXPECT_GT(alpha, 0.05f) << name << " is empty";
  }
  EXPECT_NEAR(MeanAlpha(**atlas.Get("white")), 1.f, 1e-3f);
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
  for (size_t i = 0; i < sprites.size(); ++i)
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      const Rect a{sprites[i]->uvMin, sprites[i]->uvMax}, b{sprites[j]->uvMin, sprites[j]->uvMax};
      const Rect overlap = a.Intersect(b);
      EXPECT_TRUE(overlap.width() <= 0.f || overlap.height() <= 0.f)
          << sprites[i]->name << " / " << sprites[j]->name;
    }
}

}  // namespace
}  // namespace hs
