// Polygon helpers: area and winding, point containment, simplicity, inset.

#include <gtest/gtest.h>

#include "engine/geometry/Polygon.h"

namespace hs::geometry {
namespace {

const Polygon2 kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Polygon2 kNotch = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};  // concave at (2, 1)

TEST(Polygon, AreaAndWinding) {
  EXPECT_FLOAT_EQ(SignedArea(kSquare), 4.f);
  EXPECT_FLOAT_EQ(SignedArea(Reversed(kSquare)), -4.f);
  EXPECT_TRUE(IsCounterClockwise(kSquare));
  EXPECT_TRUE(IsCounterClockwise(CounterClockwise(Reversed(kSquare))));
}

TEST(Polygon, ContainsPoint) {
  const struct {
    Vector2 p;
    bool inside;
  } cases[] = {{{1, 1}, true}, {{3, 0.5f}, true}, {{2, 2}, false}, {{2, 3}, false}, {{-1, 1}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ContainsPoint(kNotch, c.p), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(ContainsPoint(Reversed(kNotch), c.p), c.inside);
  }
}

TEST(Polygon, Simplicity) {
  EXPECT_TRUE(IsSimple(kNotch));
  EXPECT_TRUE(IsSimple(Polygon2{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}));   // collinear corner
  EXPECT_FALSE(IsSimple(Polygon2{{0, 0}, {2, 2}, {2, 0}, {0, 2}}));          // crossing
  EXPECT_FALSE(IsSimple(Polygon2{{0, 0}, {2, 0}, {1, 0}, {1, 1}}));          // folds back on an edge
  EXPECT_FALSE(IsSimple(Polygon2{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}));  // touches an edge
  EXPECT_FALSE(IsSimple(Polygon2{{0, 0}, {1, 1}}));
}

// A comb of `teeth` unit-wide teeth standing on a bar, counterclockwise from the lower-left corner;
// `bend` pushes the left side of the tooth after tooth `bend` over onto that tooth's right side.
Polygon2 Comb(int teeth, int bend = -1) {
  const float w = 2.f * static_cast<float>(teeth);
  Polygon2 comb = {{0, 0}, {w, 0}, {w, 1}};
  for (int k = teeth - 1; k >= 0; --k) {
    const float x = 2.f * static_cast<float>(k);
    comb.insert(comb.end(), {{x + 1, 1}, {x + 1, 3}, {x, 3}});
    if (k == bend + 1) comb.push_back({x - 1, 2});  // touches the right side of the tooth before
    comb.push_back({x, 1});
  }
  return comb;
}

TEST(Polygon, SimplicityOfLongOutlines) {
  EXPECT_TRUE(IsSimple(Comb(100)));
  EXPECT_TRUE(IsSimple(Reversed(Comb(100))));
  // Touching where one edge's box ends exactly where the other's begins, far apart in the loop.
  EXPECT_FALSE(IsSimple(Comb(100, 60)));
  EXPECT_FALSE(IsSimple(Comb(100, 0)));
  Polygon2 crossing = Comb(100);
  crossing.back() = {201, 2};  // the last edges cut through every tooth and the right side
  EXPECT_FALSE(IsSimple(crossing));
}

TEST(Polygon, InsetKeepsWindingAndMovesEveryEdge) {
  for (const Polygon2& p : {kSquare, Reversed(kSquare)}) {
    const Polygon2 in = Inset(p, 0.25f);
    ASSERT_EQ(in.size(), p.size());
    EXPECT_EQ(IsCounterClockwise(in), IsCounterClockwise(p));
    EXPECT_NEAR(std::abs(SignedArea(in)), 1.5f * 1.5f, 1e-5f);
    EXPECT_TRUE(LoopInside(in, p));
  }
  const Polygon2 out = Inset(kSquare, -0.5f);
  EXPECT_NEAR(SignedArea(out), 9.f, 1e-5f);
  // Too wide an inset folds the loop over: the caller sees it with IsSimple.
  EXPECT_FALSE(IsSimple(Inset(kNotch, 1.5f)) && LoopInside(Inset(kNotch, 1.5f), kNotch));
}

TEST(Polygon, LoopsApartAndInside) {
  const Polygon2 small = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}};
  const Polygon2 far = {{5, 5}, {6, 5}, {6, 6}};
  EXPECT_TRUE(LoopInside(small, kSquare));
  EXPECT_FALSE(LoopInside(far, kSquare));
  EXPECT_TRUE(LoopsApart(small, far));
  EXPECT_FALSE(LoopsApart(small, kSquare));
}

}  // namespace
}  // namespace hs::geometry
