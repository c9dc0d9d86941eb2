/*
 * Compares ShapeRaster::GrowByDisc with a slow, direct search that takes the largest value within
 * a disc around each pixel. Both receive the same random image, and their results must match
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/ShapeRaster.h"
#include "engine/core/Random.h"

namespace hs {
namespace {

// Every pixel within the disc, looked at one by one.
std::vector<float> GrowByDiscDirectly(const std::vector<float>& values, int w, int h, int radius) {
  std::vector<float> grown(values.size(), 0.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // Pixels outside the image contribute nothing, and those exactly on the radius count.
          // Radius 0 leaves just the pixel itself.
          if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > radius * radius) continue;
          grown[static_cast<size_t>(y * w + x)] =
              std::max(grown[static_cast<size_t>(y * w + x)], values[static_cast<size_t>(sy * w + sx)]);
        }
  return grown;
}

TEST(GrowByDisc, MatchesTheDiscPixelByPixel) {
  struct Case {
    int w, h, radius;
  };
  // Includes radii larger than the image or one of its sides, and radius 0, which must return the
  // input.
  const Case cases[] = {{1, 1, 3}, {7, 5, 0}, {23, 17, 1}, {40, 12, 9}, {9, 31, 12}};
  Random::Seed(7);
  for (const Case& c : cases) {
    // Sparse coverage with soft values, like a glyph's edge.
    std::vector<float> values(static_cast<size_t>(c.w * c.h), 0.f);
    // One draw picks about 8% of the pixels, a second sets their value.
    for (float& v : values)
      if (Random::Value() < 0.08f) v = Random::Value();
    EXPECT_EQ(ShapeRaster::GrowByDisc(values, c.w, c.h, c.radius),
              GrowByDiscDirectly(values, c.w, c.h, c.radius))
        << c.w << "x" << c.h << " radius " << c.radius;
  }
}

}  // namespace
}  // namespace hs
