// What a GPU copy of a texture must send again after changes: just the changed rectangles while
// every change since its version was one, else the whole image.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace hs {
namespace {

using Region = Texture::Region;

// Keeps only position and order, so the comparisons below say nothing about a region's width or
// height.
std::vector<std::pair<int, int>> Corners(const std::vector<Region>& regions) {
  std::vector<std::pair<int, int>> corners;
  for (const Region& r : regions) corners.emplace_back(r.x, r.y);
  return corners;
}

TEST(TextureTest, ACopyTakesTheRegionsChangedSinceItsVersionOrTheWholeImage) {
  auto texture = Texture::Create(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0));
  const uint64_t made = texture->version();
  // Asking for the pixels is what records the change and moves the version on; nothing has to be
  // written.
  texture->mutablePixels({1, 1, 2, 2});
  const uint64_t first = texture->version();
  texture->mutablePixels({4, 5, 1, 1});

  // Checked before the result is dereferenced below. No value means "send the whole image", which
  // differs from an empty list, meaning "send nothing".
  ASSERT_TRUE(texture->RegionsChangedSince(made));
  EXPECT_EQ(Corners(*texture->RegionsChangedSince(made)), (std::vector<std::pair<int, int>>{{1, 1}, {4, 5}}));
  // This version was taken after the first change, so only the second is newer.
  EXPECT_EQ(Corners(*texture->RegionsChangedSince(first)), (std::vector<std::pair<int, int>>{{4, 5}}));
  EXPECT_TRUE(texture->RegionsChangedSince(texture->version())->empty()) << "a current copy sends nothing";

  const uint64_t beforeWhole = texture->version();
  texture->mutablePixels();
  EXPECT_FALSE(texture->RegionsChangedSince(beforeWhole)) << "a whole-image change since";
  EXPECT_FALSE(texture->RegionsChangedSince(made));

  const uint64_t whole = texture->version();
  texture->mutablePixels({0, 0, 1, 1});
  EXPECT_EQ(Corners(*texture->RegionsChangedSince(whole)), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_FALSE(texture->RegionsChangedSince(beforeWhole)) << "the whole-image change still lies between";

  // Replaces the pixels along with the size, so rectangles of the old image no longer apply.
  texture->Resize(4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
  EXPECT_FALSE(texture->RegionsChangedSince(whole)) << "a new size is a whole new image";
}

TEST(TextureTest, ACopyFarBehindARunOfRegionChangesTakesTheWholeImage) {
  auto texture = Texture::Create(64, 64, std::vector<uint8_t>(64 * 64 * 4, 0));
  const uint64_t made = texture->version();
  // Each step marks a different texel inside the image: i = 999 gives column 39, row 15. So many
  // changes are more than the texture lists one by one.
  for (int i = 0; i < 1000; ++i) texture->mutablePixels({i % 64, i / 64, 1, 1});
  EXPECT_FALSE(texture->RegionsChangedSince(made));
  const uint64_t recent = texture->version();
  texture->mutablePixels({3, 3, 1, 1});
  ASSERT_TRUE(texture->RegionsChangedSince(recent));
  // The long run does not spoil later answers: a copy one change behind still gets just that
  // region.
  EXPECT_EQ(texture->RegionsChangedSince(recent)->size(), 1u);
}

}  // namespace
}  // namespace hs
