// Ear clipping with holes: every case covers exactly its polygon's area with n - 2 + 2h
// counter-clockwise triangles that use every input point.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/geometry/Triangulate.h"

namespace hs::geometry {
namespace {

struct Case {
  const char* name;
  Polygon2 outer;
  std::vector<Polygon2> holes;
};

// Spaces n points evenly round the centre. The clockwise form counts the angle down from a full
// turn, so n = 4 gives 360, 270, 180 and 90 degrees, and neither form repeats its first point at
// the end.
Polygon2 Circle(Vector2 c, float r, int n, bool clockwise = false) {
  Polygon2 p;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(clockwise ? n - i : i) / static_cast<float>(n);
    p.push_back(c + r * Vector2(std::cos(a), std::sin(a)));
  }
  return p;
}

std::vector<Case> Cases() {
  const Polygon2 square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  Polygon2 comb = {{0, 0}, {10, 0}, {10, 1}};  // teeth hanging down from a bar
  // Runs from the rightmost tooth to the left so that the outline stays counterclockwise: i = 4
  // adds (9.5, 1), (9, 3) and (8.5, 1), and i = 0 ends at (0.5, 1), just before the closing
  // corner.
  for (int i = 4; i >= 0; --i) {
    comb.push_back({2.f * i + 1.5f, 1.f});
    comb.push_back({2.f * i + 1.f, 3.f});
    comb.push_back({2.f * i + 0.5f, 1.f});
  }
  comb.push_back({0, 1});
  return {
      {"convex", square, {}},
      {"clockwise", Reversed(square), {}},
      {"concave arrow", {{0, 0}, {3, 1.5f}, {0, 3}, {1, 1.5f}}, {}},
      {"collinear points on every side",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1.5f, 2}, {0, 2}, {0, 1}},
       {}},
      {"comb of teeth", comb, {}},
      {"one hole", square, {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}},
      {"hole of the same winding", square, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}},
      {"two holes side by side",
       {{0, 0}, {8, 0}, {8, 3}, {0, 3}},
       {{{1, 1}, {3, 1}, {3, 2}, {1, 2}}, {{5, 1}, {7, 1}, {7, 2}, {5, 2}}}},
      {"holes sharing a bridge column",
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}},
       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {{1, 4}, {2, 4}, {2, 5}, {1, 5}}}},
      {"round hole in a round disc", Circle({0, 0}, 5.f, 40), {Circle({0.5f, 0.2f}, 2.f, 17, true)}},
      {"hole with a point level with a corner",
       {{0, 0}, {6, 0}, {6, 4}, {0, 4}},
       {{{2, 2}, {3, 1}, {4, 2}, {3, 3}}}},
  };
}

class TriangulateCase : public ::testing::TestWithParam<Case> {};

// Triangles of the right winding could still overlap, and a correct total could hide a flipped
// one, so the checks on count, winding, area and used points prove the cover only together.
TEST_P(TriangulateCase, CoversThePolygonExactly) {
  const Case& c = GetParam();
  Result<std::vector<uint32_t>> tris = Triangulate(c.outer, c.holes);
  ASSERT_TRUE(tris) << tris.error();
  // The returned indices count through the outer loop first and then through the holes in their
  // given order, so the points are joined in that same order.
  std::vector<Vector2> points = c.outer;
  double expectedArea = std::abs(SignedArea(c.outer));
  for (const Polygon2& h : c.holes) {
    points.insert(points.end(), h.begin(), h.end());
    expectedArea -= std::abs(SignedArea(h));
  }
  // A broken triple ends the test here, because the loop below reads three indices at a time.
  ASSERT_EQ(tris->size() % 3, 0u);
  // A square with one square hole has 8 points, which gives 8 - 2 + 2 = 8 triangles.
  EXPECT_EQ(tris->size() / 3, points.size() - 2 + 2 * c.holes.size());
  double area = 0.0;
  std::set<uint32_t> used;
  for (size_t k = 0; k < tris->size(); k += 3) {
    const Polygon2 t = {points[(*tris)[k]], points[(*tris)[k + 1]], points[(*tris)[k + 2]]};
    EXPECT_GT(SignedArea(t), 0.f) << "triangle " << k / 3 << " is not counter-clockwise";
    area += SignedArea(t);
    used.insert((*tris)[k]);
    used.insert((*tris)[k + 1]);
    used.insert((*tris)[k + 2]);
  }
  EXPECT_NEAR(area, expectedArea, 1e-4 * expectedArea);
  EXPECT_EQ(used.size(), points.size());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "one hole" becomes
// one_hole. Case names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Shapes, TriangulateCase, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A failed Result tests as false, so each of these inputs must come back as an error rather than
// as triangles.
TEST(Triangulate, RefusesWhatIsNotAPolygonWithHoles) {
  const Polygon2 square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const struct {
    const char* name;
    Polygon2 outer;
    std::vector<Polygon2> holes;
  } bad[] = {
      {"two points", {{0, 0}, {1, 0}}, {}},
      {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, {}},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {}},
      {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}}, {}},
      {"hole outside", square, {{{5, 1}, {6, 1}, {6, 2}}}},
      {"crossing hole", square, {{{-1, 1}, {2, 1}, {2, 2}, {-1, 2}}}},
  };
  for (const auto& b : bad) EXPECT_FALSE(Triangulate(b.outer, b.holes)) << b.name;
}

}  // namespace
}  // namespace hs::geometry
