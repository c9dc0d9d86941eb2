#pragma once
// A simulated body for the collider on the same object.
//
//   auto* rb = ore->AddComponent<Rigidbody>();         // the object's SphereCollider joins it
//   rb->SetDrag(1.f);                                   // v *= 1 / (1 + drag * dt) per step
//   rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
//   rb->AddForce({0, 0, 1}, ForceMode::Impulse);        // velocity += impulse / mass, at once
//   rb->SetIsKinematic(true);                           // now moved by its transform only
//
// A dynamic body moves its transform after each physics step; writing the transform teleports
// the body (velocity kept) before the next step. A kinematic body follows its transform and
// pushes dynamic bodies with the velocity that its movement implies. Forces (Force and
// Acceleration modes) act on the next step and are then cleared; Impulse and VelocityChange
// change the velocity at once. Velocities are world space: metres and radians per second. A
// non-finite velocity, force or torque is refused with an error line and changes nothing.
// The body uses the first enabled collider on its own object; with none it still falls but
// touches nothing. Adding or removing the component at run time re-binds the collider at once.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/ObjectPool.h"

class btRigidBody;

namespace hs {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// Continuous modes sweep fast bodies between steps so that small ones do not tunnel.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic };

class Rigidbody final : public ComponentT<Rigidbody> {
 public:
  Rigidbody();
  // A copy takes the settings; it starts at rest with Bullet objects of its own.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);  // kilograms, at least 1e-7
  float drag() const { return drag_; }
  void SetDrag(float value);  // per second, >= 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode value);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& value);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  // The collider this body simulates, or null.
  Collider* collider() const { return collider_; }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Collider;

  void OnEnable() override;
  void OnDisable() override;
  void ApplyDamping(float dt);
  void ApplyCcd();
  // Builds a body that waits for the next step (it has no collider): a force needs it now.
  bool Built();

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  // Kept while there is no Bullet body, and handed to the next one.
  Vector3 velocity_{0.f};
  Vector3 angularVelocity_{0.f};

  // Owned by the world while registered.
  PhysicsWorld* world_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, read each step without going through the object
  Collider* collider_ = nullptr;
  ObjectPool<btRigidBody>::Ptr body_;
  Vector3 centerOffset_{0.f};  // collider centre from the object origin, scaled, local axes
  float innerRadius_ = 0.f;    // for continuous collision detection
  Vector3 preStepVelocity_{0.f};
  uint64_t seenVersion_ = 0;
  int slot_ = -1;
  int unbuiltSlot_ = -1;  // waiting for its Bullet body
};

}  // namespace hs
