#pragma once
// A half line; the direction is kept normalised.

#include "engine/math/MathTypes.h"

namespace hs {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d)
      : origin(o), direction(glm::length(d) > 0.f ? glm::normalize(d) : Vector3(0, 0, 1)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hs
