/*
 * Checks the triangles and UVs generated for sliced, linearly filled and radially filled images,
 * and the rectangle that preserves a sprite's aspect ratio. Each fill test appends vertices to a
 * vector and inspects them either by position in the list or through the Area and Centroid
 * helpers. The indexed checks rely on six vertices per quad, with the first at the lower-left
 * corner and the third at the upper-right.
 */
#include "engine/canvas/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hs {
namespace {

// Sums the triangles of an unindexed list, three vertices at a time. Taking the absolute cross
// product makes winding irrelevant, but overlapping triangles count twice, so a matching total
// also speaks against overlap. Fewer than three vertices give 0.
float Area(const std::vector<ScreenVertex>& v) {
  float area = 0.f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Weights each triangle's midpoint by its area, so the way a shape is cut into triangles does not
// shift the result. The list needs a non-zero total area, because the sum is divided by it.
Vector2 Centroid(const std::vector<ScreenVertex>& v) {
  Vector2 sum(0.f);
  float total = 0.f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.f * area;
    total += area;
  }
  return sum / total;
}

const Rect kRect{{-100, -50}, {100, 50}};
// A part of the texture rather than the whole 0 to 1 range, so UVs that ignore the offset or the
// scale give wrong numbers.
const UvRect kUv{{0.5f, 0.f}, {1.f, 0.5f}};

TEST(NineSlice, CornersKeepTheirSizeAndUvs) {
  std::vector<ScreenVertex> v;
  // The borders run left, bottom, right, top, as the corner checks below show; four different
  // values expose any mix-up between sides.
  ImageGeometry::AddSliced(v, kRect, kUv, {10, 20, 30, 40}, {0.1f, 0.1f, 0.1f, 0.1f}, Color::White());
  ASSERT_EQ(v.size(), 9u * 6u);
  EXPECT_FLOAT_EQ(Area(v), 200.f * 100.f);
  // The first quad is the lower-left corner: 10 wide, 20 tall, its UVs the corner's.
  EXPECT_EQ(v[0].position, Vector2(-100, -50));
  EXPECT_EQ(v[2].position, Vector2(-90, -30));
  // The corner's UV is the rectangle's minimum plus the 0.1 border: 0.5 + 0.1 across and 0 + 0.1
  // up.
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.6f);
  EXPECT_FLOAT_EQ(v[2].uv.y, 0.1f);
  // The last quad is the upper-right corner: 30 by 40.
  EXPECT_EQ(v[v.size() - 4].position, Vector2(100, 50));
  EXPECT_EQ(v[v.size() - 6].position, Vector2(70, 10));
}

TEST(NineSlice, BordersLargerThanTheRectangleShrinkInProportion) {
  std::vector<ScreenVertex> v;
  const Rect small{{0, 0}, {30, 100}};
  // Left and right borders need 20 + 40 = 60 units where 30 exist, so both halve to 10 and 20 and
  // leave no width for the middle. The vertical borders fit, so three rows of two columns remain.
  ImageGeometry::AddSliced(v, small, kUv, {20, 10, 40, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, Color::White());
  EXPECT_FLOAT_EQ(Area(v), 30.f * 100.f);
  for (const ScreenVertex& vertex : v) {
    EXPECT_GE(vertex.position.x, 0.f);
    EXPECT_LE(vertex.position.x, 30.f);
  }
  // The middle column has collapsed: six quads remain.
  EXPECT_EQ(v.size(), 6u * 6u);
}

TEST(LinearFill, RevealsTheFractionFromEitherEnd) {
  struct Case {
    bool vertical, fromFarEnd;
    float amount;
    Rect expect;
  } cases[] = {
      {false, false, 0.25f, {{-100, -50}, {-50, 50}}},
      {false, true, 0.25f, {{50, -50}, {100, 50}}},
      {true, false, 0.5f, {{-100, -50}, {100, 0}}},
      {true, true, 1.5f, kRect},  // clamped
  };
  for (const Case& c : cases) {
    std::vector<ScreenVertex> v;
    ImageGeometry::AddLinearFill(v, kRect, kUv, c.vertical, c.fromFarEnd, c.amount, Color::White());
    // Must stop the test on failure, since the vertices are indexed next.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].position, c.expect.min) << c.amount;
    EXPECT_EQ(v[2].position, c.expect.max) << c.amount;
  }
  std::vector<ScreenVertex> v;
  ImageGeometry::AddLinearFill(v, kRect, kUv, false, false, 0.25f, Color::White());
  // A quarter of the U range from 0.5 to 1 ends at 0.5 + 0.25 * 0.5 = 0.625; squeezing the whole
  // texture in would give 1.
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.625f) << "UVs are cut with the rectangle, not squeezed";
  v.clear();
  ImageGeometry::AddLinearFill(v, kRect, kUv, false, false, 0.f, Color::White());
  EXPECT_TRUE(v.empty());
}

TEST(RadialFill, AreaFollowsTheAmountOnASquare) {
  const Rect square{{-50, -50}, {50, 50}};
  // On a square the swept area grows with the amount only piecewise linearly; these amounts end
  // on corners or edge midpoints, where the share is exact.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.f}) {
    std::vector<ScreenVertex> v;
    ImageGeometry::AddRadialFill(v, square, {}, RadialOrigin::Bottom, true, amount, Color::White());
    // For example, 0.125 sweeps 45 degrees from the bottom midpoint to a corner, a triangle of 50
    // * 50 / 2 = 1250, exactly an eighth of 10000.
    EXPECT_NEAR(Area(v), 10000.f * amount, 1e-1f) << amount;
  }
}

TEST(RadialFill, DirectionAndOriginPickTheHalf) {
  struct Case {
    RadialOrigin origin;
    bool clockwise;
    Vector2 centroidSign;
  } cases[] = {
      {RadialOrigin::Bottom, true, {-1, 0}},  // from the bottom, clockwise on screen, sweeps the left
      {RadialOrigin::Bottom, false, {1, 0}}, {RadialOrigin::Top, true, {1, 0}},
      {RadialOrigin::Left, true, {0, 1}},    {RadialOrigin::Right, false, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<ScreenVertex> v;
    ImageGeometry::AddRadialFill(v, kRect, kUv, c.origin, c.clockwise, 0.5f, Color::White());
    const Vector2 centroid = Centroid(v);
    EXPECT_NEAR(Area(v), 10000.f, 1e-1f);
    // kRect is centred on the origin, so the centroid's sign tells which half was filled. A left
    // or right half has its centroid 50 units out, a top half 25, both well above the limit of 10.
    const float along = glm::dot(centroid, c.centroidSign);
    EXPECT_GT(along, 10.f) << static_cast<int>(c.origin) << " clockwise " << c.clockwise;
  }
}

TEST(RadialFill, UvsFollowPositions) {
  std::vector<ScreenVertex> v;
  ImageGeometry::AddRadialFill(v, kRect, kUv, RadialOrigin::Bottom, true, 1.f, Color::White());
  for (const ScreenVertex& vertex : v) {
    // Maps the position to 0 to 1 within the rectangle, from which the expected UV follows
    // linearly.
    const Vector2 t = (vertex.position - kRect.min) / kRect.size();
    EXPECT_NEAR(vertex.uv.x, 0.5f + 0.5f * t.x, 1e-5f);
    EXPECT_NEAR(vertex.uv.y, 0.5f * t.y, 1e-5f);
  }
}

TEST(PreserveAspect, FitsInsideAndFollowsThePivot) {
  // A square sprite in the 200 x 100 rectangle becomes 100 x 100. The pivot shares out the spare
  // 100 units of width: 0.5 centres the result, 0 puts it at the left edge.
  const Rect fitted = ImageGeometry::FitAspect(kRect, {64, 64}, {0.5f, 0.5f});
  EXPECT_EQ(fitted, (Rect{{-50, -50}, {50, 50}}));
  const Rect left = ImageGeometry::FitAspect(kRect, {64, 64}, {0.f, 0.5f});
  EXPECT_EQ(left, (Rect{{-100, -50}, {0, 50}}));
  // An aspect of 10 to 40 at the full height of 100 gives a width of 25.
  const Rect tall = ImageGeometry::FitAspect(kRect, {10, 40}, {0.5f, 0.5f});
  EXPECT_EQ(tall, (Rect{{-12.5f, -50}, {12.5f, 50}}));
}

}  // namespace
}  // namespace hs
