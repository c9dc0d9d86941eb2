/*
 * Holds a sphere's center and radius, calling ShapeChanged after each edit so the shape can
 * follow.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletShapes.h"

namespace hs {

void SphereCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  radius_ = std::max(0.f, value);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) {
  const Vector3 s = glm::abs(scale);
  // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * std::max({s.x, s.y, s.z})));
}

}  // namespace hs
