#pragma once
// A sphere of `radius` around `center`; the radius scales with the largest axis of the
// object's scale, so a non-uniformly scaled sphere stays a sphere.
//
//   object->AddComponent<SphereCollider>()->SetRadius(0.1f);

#include "engine/physics/Collider.h"

namespace hs {

class SphereCollider final : public ComponentT<SphereCollider, Collider> {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool solid) override;
  Vector3 localCenter() const override { return center_; }

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace hs
