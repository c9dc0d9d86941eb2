/*
 * Passes a collider's enabling, disabling and changed settings on to the PhysicsWorld, and finds
 * the Bullet object that stands for it. While world_ is null, a change is only stored and no
 * rebuild is asked for.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

Collider::Collider() = default;
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
Collider::~Collider() = default;

void Collider::OnEnable() { scene()->System<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Collider::OnContactReceiversChanged() {
  if (world_) world_->ReceiversChanged(this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->Rebuild(this);
}

void Collider::ShapeChanged() {
  if (world_) world_->Rebuild(this);
}

btCollisionObject* Collider::bulletObject() const {
  // A body answers only for the one collider it names, so another collider attached to it has no
  // Bullet object.
  if (body_) return body_->collider_ == this ? body_->body_.get() : nullptr;
  // Static objects are built late, so one still waiting is built here before anyone reads it.
  if (unbuiltSlot_ >= 0) world_->BuildStatics();
  return staticObject_.get();
}

bool Collider::isInWorld() const { return bulletObject() != nullptr; }

Bounds Collider::bounds() const {
  const btCollisionObject* object = bulletObject();
  if (!object || !object->getCollisionShape()) return Bounds();
  btVector3 lo, hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  return Bounds::FromMinMax(bullet::FromBt(lo), bullet::FromBt(hi));
}

}  // namespace hs
