#pragma once
// What the physics step and the queries hand to game code.
//
// Collision: passed to Component::OnCollisionEnter on both objects of a pair, after the step that
// found the contact (never from inside Bullet). It names the *other* side; the normal points from
// the other collider towards this one, and relativeVelocity is this body's velocity minus the
// other's just before the step (zero for a side without a rigid body).
//
// RaycastHit: one query result. Its collider pointer is valid until the scene changes structure
// (a collider is destroyed); keep a Ref<Collider> to hold on to it longer.

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Ref<Rigidbody> rigidbody;  // empty when the other collider has no rigid body
  Vector3 point{0.f};        // the deepest contact, midway between the surfaces, world space
  Vector3 normal{0.f};
  Vector3 relativeVelocity{0.f};

  void VisitRefs(RefVisitor& v) { v(collider, gameObject, rigidbody); }
};

struct RaycastHit {
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;          // along the query direction from its origin
  Collider* collider = nullptr;  // null for an empty (cleared) hit

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace hs
