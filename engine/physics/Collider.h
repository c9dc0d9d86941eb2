#pragma once
// Base of the box, sphere and mesh colliders.
//
//   auto* box = object->AddComponent<BoxCollider>();
//   box->SetSize({1, 0.2f, 1});
//   box->SetIsTrigger(true);                     // reports OnTriggerEnter / Exit, pushes nothing
//   Bounds b = box->bounds();                    // world AABB, empty while not in the world
//
// Lifetime: a collider is in the physics world while it is enabled on an object active in the
// hierarchy (OnEnable / OnDisable). Without a Rigidbody on its object it is static; it still
// follows its transform when game code moves it (checked before each step and each query). With
// a Rigidbody on the same object the body simulates it (a kinematic body moves it from the
// transform, a dynamic one moves the transform). Colliders on child objects of a body are not
// merged into it: they follow their own transforms as static colliders.
// Trigger flag, shape parameters, the object's scale and layer may change at any time and take
// effect by the next query or step. A copy (Instantiate) builds Bullet objects of its own.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/ObjectPool.h"

class btCollisionShape;
class btCollisionObject;

namespace hs {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // World-space bounding box of the collider as the physics world saw it at the last step or
  // query; empty (zero) while the collider is not in the world.
  Bounds bounds() const;
  // The body that simulates this collider, or null when it is static.
  Rigidbody* attachedRigidbody() const { return body_; }
  // Registered with an active, non-empty Bullet object.
  bool isInWorld() const;

 protected:
  Collider();
  Collider(const Collider& other);  // the settings; Bullet objects are built anew

  // The Bullet shape at world scale `scale` (the transform's lossy scale). `solid` asks for a
  // convex solid, as a dynamic body needs. Null when there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool solid) = 0;
  // Offset of the shape's centre from the object's origin, in local (unscaled) units.
  virtual Vector3 localCenter() const { return Vector3(0.f); }
  // The world-space front normal of triangle `index`; false for shapes without triangles.
  virtual bool TriangleNormal(int /*index*/, Vector3& /*worldNormal*/) const { return false; }
  // Subclasses call this when a parameter that shapes the collider changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct QueryGlue;

  void OnEnable() final;
  void OnDisable() final;
  void OnContactReceiversChanged() final;
  btCollisionObject* bulletObject() const;

  bool isTrigger_ = false;

  // Owned by the world while registered.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::shared_ptr<btCollisionShape> shape_;  // spheres and boxes shared with equal ones
  ObjectPool<btCollisionObject>::Ptr staticObject_;
  Vector3 shapeScale_{0.f};
  bool shapeSolid_ = false;
  uint64_t seenVersion_ = 0;
  int slot_ = -1;
  int unbuiltSlot_ = -1;  // waiting for its static Bullet object
};

}  // namespace hs
