/*
 * Stores a body's settings and velocities in plain fields and passes them on to a Bullet body
 * while one exists. Setters write the field first and touch Bullet only when body_ or world_ is
 * set, so they also work before registration. Mass and kinematic changes go through
 * PhysicsWorld::Rebuild; the other settings are patched into the live body.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace hs {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// One NaN or infinity handed to Bullet spreads to every body this one touches; refuse it here.
bool Refused(const Vector3& value, const char* what, const Rigidbody& body) {
  if (IsFinite(value)) return false;
  Log::Error("Rigidbody on '", body.name(), "': non-finite ", what, " refused");
  return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// World, body, slots and velocities keep their in-class defaults, so a copy does not share the
// source's registration.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentT<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      detection_(other.detection_) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { scene()->System<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Rigidbody::SetMass(float value) {
  // The floor comes first in std::max on purpose: a NaN fails the comparison and the floor is
  // returned. The drag setters rely on the same order.
  mass_ = std::max(1e-7f, value);
  if (world_) world_->Rebuild(this);
}

void Rigidbody::SetDrag(float value) {
  drag_ = std::max(0.f, value);
  if (body_) ApplyDamping(world_->dampingDt_);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(0.f, value);
  if (body_) ApplyDamping(world_->dampingDt_);
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  if (!body_) return;
  // The flag stops the world from giving its gravity to this body later; the gravity already on
  // the body has to be changed separately.
  body_->setFlags(value ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setGravity(value ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
  // Bullet does not integrate a sleeping body, so without this it would ignore the change and stay
  // put.
  body_->activate(true);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (world_) world_->Rebuild(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
  detection_ = value;
  if (body_) ApplyCcd();
}

// The result depends on dt, so it must be applied again when the step length changes. With drag 1
// and dt 0.02, d is 1 - (1 / 1.02)^50, about 0.63, and one step then scales velocity by 0.98.
void Rigidbody::ApplyDamping(float dt) {
  // Bullet damps by (1 - d)^dt per step; pick d so that one step scales by 1 / (1 + drag dt).
  auto toBullet = [dt](float drag) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    return 1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt);
  };
  body_->setDamping(toBullet(drag_), toBullet(angularDrag_));
}

void Rigidbody::ApplyCcd() {
  // Both continuous modes act alike here. An inner radius of 0 turns sweeping off, as Bullet reads
  // a zero threshold as disabled.
  const bool on = detection_ != CollisionDetectionMode::Discrete && innerRadius_ > 0.f;
  // Sweep once a step moves the body by more than its inner radius: slower, it cannot cross a
  // surface between two steps without touching it on one of them.
  body_->setCcdMotionThreshold(on ? innerRadius_ : 0.f);
  body_->setCcdSweptSphereRadius(on ? 0.8f * innerRadius_ : 0.f);
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& value) {
  if (Refused(value, "velocity", *this)) return;
  velocity_ = value;
  // A kinematic body gets its motion from its transform, so the value is just stored.
  if (body_ && !isKinematic_) {
    body_->setLinearVelocity(ToBt(value));
    body_->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (Refused(value, "angular velocity", *this)) return;
  angularVelocity_ = value;
  if (body_ && !isKinematic_) {
    body_->setAngularVelocity(ToBt(value));
    body_->activate(true);
  }
}

// unbuiltSlot_ starts at -1, so a body that was never registered does not reach its null world_.
bool Rigidbody::Built() {
  if (!body_ && unbuiltSlot_ >= 0) world_->BuildBodies();
  return body_ != nullptr;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Refused is tested last, so its error line appears only for a force that would have been
  // applied. Without a body the force is dropped, not kept for later.
  if (!Built() || isKinematic_ || Refused(force, "force", *this)) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by mass again: an acceleration of 2 on mass 3 becomes a force of 6.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Built() || isKinematic_ || Refused(torque, "torque", *this)) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: {
      // An angular acceleration whatever the inertia: torque = I * alpha.
      const btMatrix3x3& inverse = body_->getInvInertiaTensorWorld();
      if (btFabs(inverse.determinant()) > SIMD_EPSILON) body_->applyTorque(inverse.inverse() * t);
      break;
    }
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
  }
  body_->activate(true);
}

// Without a Bullet body the answer is false.
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

}  // namespace hs
