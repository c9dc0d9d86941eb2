#pragma once
// Tolerant comparisons of vectors and rotations for tests.

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"

namespace hs::testing {

inline void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Equal rotations, whatever the sign of the quaternions.
inline void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.01f) {
  EXPECT_NEAR(Angle(a, b), 0.f, degrees);
}

}  // namespace hs::testing
