/*
 * Holds a box's centre and full size, turns the scaled size into Bullet half extents, and has the
 * shape rebuilt after each set.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletShapes.h"

namespace hs {

void BoxCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
  size_ = glm::abs(value);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) {
  return bullet::MakeBoxShape(size_ * glm::abs(scale) * 0.5f);
}

}  // namespace hs
