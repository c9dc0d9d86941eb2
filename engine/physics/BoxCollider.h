#pragma once
// An oriented box: `size` in local units around `center`, scaled by the object's scale.
//
//   auto* box = object->AddComponent<BoxCollider>();
//   box->SetSize({2, 1, 1});

#include "engine/physics/Collider.h"

namespace hs {

class BoxCollider final : public ComponentT<BoxCollider, Collider> {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& value);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool solid) override;
  Vector3 localCenter() const override { return center_; }

 private:
  Vector3 center_{0.f};
  Vector3 size_{1.f};
};

}  // namespace hs
