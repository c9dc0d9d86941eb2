/*
 * Keeps a box as centre and half extents, and converts to corners when growing or testing a point.
 * Both Encapsulate overloads rebuild the box through FromMinMax.
 */
#pragma once
// Axis-aligned box in world units, stored as centre and half extents.

#include <algorithm>

#include "engine/math/MathTypes.h"

namespace hs {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};  // half size

  // A default box is the single point at the origin, not an empty box, so encapsulating into it
  // keeps the origin inside.
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  // `amount` is added to the full size, half on each side: a width of 2 expanded by 1 becomes 3.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    // Boxes overlap when their centres are no further apart than the summed half sizes on every
    // axis; touching counts.
    const Vector3 d = glm::abs(center - b.center), e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box that holds this one after `m` (scale, rotation, translation) is applied.
  Bounds Transformed(const Matrix4& m) const {
    const Vector3 c = Vector3(m * Vector4(center, 1.f));
    const glm::mat3 a = glm::mat3(m);
    // Absolute values stop rotated axes from cancelling: a unit cube turned 45 degrees about z
    // gets x and y extents of about 0.707.
    const Vector3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }
};

}  // namespace hs
