/*
 * Checks boxes built from a centre and a full size, and rays, against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rotation.h"

namespace hs {
namespace {

TEST(Bounds, EncapsulateAndContain) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_FLOAT_EQ(b.min().x, -1.f);
  EXPECT_FLOAT_EQ(b.max().x, 3.f);
  EXPECT_TRUE(b.Contains({2.5f, 0.5f, -0.5f}));
  EXPECT_FALSE(b.Contains({0, 1.5f, 0}));
  // This box starts at x = 3, exactly where b now ends, so touching faces count as an
  // intersection.
  EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {1, 1, 1})));
}

TEST(Bounds, TransformedHoldsTheRotatedBox) {
  const Bounds unit({0, 0, 0}, {2, 2, 2});
  Matrix4 m = glm::translate(Matrix4(1.f), Vector3(10, 0, 0)) * glm::mat4_cast(Euler(0, 45, 0));
  const Bounds out = unit.Transformed(m);
  EXPECT_NEAR(out.center.x, 10.f, 1e-5f);
  // Half sides of 1 turned by 45 degrees reach cos 45 + sin 45 = sqrt(2) along x.
  EXPECT_NEAR(out.extents.x, std::sqrt(2.f), 1e-5f);
  EXPECT_NEAR(out.extents.y, 1.f, 1e-5f);
}

TEST(Ray, NormalisesDirection) {
  const Ray r({0, 0, 0}, {0, 0, 5});
  EXPECT_FLOAT_EQ(r.GetPoint(2).z, 2.f);
}

}  // namespace
}  // namespace hs
