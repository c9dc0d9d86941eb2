#include "game/forging/BoundaryExcess.h"

#include <algorithm>

namespace hs {

Vector3 GetExtrudeStandardVec(const Vector3& p, const Bounds& bounds, float margin) {
  const Vector3 c = bounds.center, lo = bounds.min() - Vector3(margin), hi = bounds.max() + Vector3(margin);
  if (p.x == c.x || p.z == c.z) return Vector3(0.f);
  return {p.x > c.x ? hi.x : lo.x, 0.f, p.z > c.z ? hi.z : lo.z};
}

Vector3 GetExtrudeDeltaVec(const Vector3& p, const Bounds& bounds, float margin) {
  const Vector3 c = bounds.center;
  if (p.x == c.x || p.z == c.z) return Vector3(0.f);
  const Vector3 corner = GetExtrudeStandardVec(p, bounds, margin);
  const float dx = p.x - corner.x, dz = p.z - corner.z;
  // Only the outward part counts: beyond +x (or +z) a positive difference, beyond -x a negative one.
  return {p.x > c.x ? std::max(dx, 0.f) : std::min(dx, 0.f), 0.f,
          p.z > c.z ? std::max(dz, 0.f) : std::min(dz, 0.f)};
}

}  // namespace hs
