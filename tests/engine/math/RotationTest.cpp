/*
 * Pins down the rotation conventions: which way positive angles turn, the order of the Euler axes,
 * and how blends and look rotations behave. Results are mostly compared as rotations or as rotated
 * vectors, because different Euler triples and both signs of a quaternion can describe the same
 * rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using testing::ExpectSameRotation;
using testing::ExpectVec;

TEST(Rotation, AxisConventions) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // Rz(+90) maps +x to +y
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // Ry(+90) turns forward to the right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // Rx(+90) tips forward down
  };
  for (const Case& c : cases) ExpectVec(Euler(c.euler) * c.input, c.expected);
}

// The rightmost factor acts on a vector first, so the product reads z, x, y from right to left.
TEST(Rotation, EulerOrderIsZThenXThenY) {
  const Vector3 e(30, 40, 50);
  ExpectSameRotation(Euler(e),
                     AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1}));
}

TEST(Rotation, EulerRoundTripsIntoZeroTo360) {
  const Vector3 cases[] = {{10, 20, 30},   {0, 0, 0},    {-10, -20, -30},
                           {80, 190, 350}, {45, 0, 270}, {0, 359, 1}};
  for (const Vector3& e : cases) {
    const Vector3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    ExpectSameRotation(Euler(back), Euler(e));
  }
  ExpectVec(EulerAngles(Euler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

// With x at 90 or 270 degrees the y and z turns share one axis, so only their combination can be
// recovered. The angles may therefore differ from the input, and just the rotation is compared.
TEST(Rotation, EulerAtGimbalLockStillRoundTrips) {
  for (const Vector3& e : {Vector3(90, 30, 0), Vector3(270, 10, 40), Vector3(90, 0, 25)}) {
    const Vector3 back = EulerAngles(Euler(e));
    ExpectSameRotation(Euler(back), Euler(e));
  }
}

TEST(Rotation, LookRotationMapsForwardAndKeepsUp) {
  const Quaternion q = LookRotation({1, 0, 0});
  ExpectVec(q * Vector3(0, 0, 1), {1, 0, 0});
  ExpectVec(q * Vector3(0, 1, 0), {0, 1, 0});
  ExpectVec(EulerAngles(q), {0, 90, 0}, 1e-3f);
  // Looking straight up still gives a valid rotation.
  ExpectVec(LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
}

TEST(Rotation, BlendsClampTheFraction) {
  const Quaternion a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  // Halfway between two rotations Nlerp and Slerp agree, so one expected value serves both.
  for (auto blend : {&Nlerp, &Slerp}) {
    ExpectSameRotation(blend(a, b, 1.5f), b);
    ExpectSameRotation(blend(a, b, -1.f), a);
    EXPECT_NEAR(Angle(blend(a, b, 0.5f), Euler(0, 45, 0)), 0.f, 0.1f);
  }
}

TEST(Rotation, BlendsTakeTheShortestPath) {
  const Quaternion a = Euler(0, 10, 0);
  const Quaternion b = -Euler(0, 350, 0);  // same rotation as 350 degrees, opposite sign
  for (auto blend : {&Nlerp, &Slerp}) {
    // Halfway between 10 and 350 the short way is 0, not 180.
    EXPECT_NEAR(Angle(blend(a, b, 0.5f), Euler(0, 0, 0)), 0.f, 0.1f);
  }
}

TEST(Rotation, FromToRotation) {
  ExpectVec(FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3(1, 0, 0), {0, 1, 0});
  // Opposite vectors have a zero cross product and no unique turning axis, so only the mapped
  // vector is checked.
  ExpectVec(FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3(0, 0, 1), {0, 0, -1});
}

}  // namespace
}  // namespace hs
