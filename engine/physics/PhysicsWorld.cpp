#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

// Which pairs Bullet tests: any pair with a dynamic body; a kinematic body with a trigger; never
// two static colliders, nor a body that has no collider, nor two layers that ignore each other.
struct PairFilter final : btOverlapFilterCallback {
  const std::array<LayerMask, 32>* layerCollisions = nullptr;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a->getUserPointer() || !b->getUserPointer()) return false;
    if (!MaskHasLayer((*layerCollisions)[bullet::LayerOf(*a)], bullet::LayerOf(*b))) return false;
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    const bool anyBody = a->isKinematicObject() || b->isKinematicObject();
    return anyBody && (!a->hasContactResponse() || !b->hasContactResponse());
  }
};

struct Waker final : btBroadphaseAabbCallback {
  const btCollisionObject* self;
  explicit Waker(const btCollisionObject* s) : self(s) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o != self && !o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

// Wakes the dynamic bodies that have a contact point with `self`, from among those whose broadphase
// boxes overlap its own (every pair partner is one). Bodies merely near it sleep on.
struct TouchWaker final : btBroadphaseAabbCallback {
  btCollisionObject& self;
  btOverlappingPairCache& pairs;
  btManifoldArray& manifolds;

  TouchWaker(btCollisionObject& s, btOverlappingPairCache& p, btManifoldArray& m)
      : self(s), pairs(p), manifolds(m) {}

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == &self || o->isStaticOrKinematicObject()) return true;
    const btBroadphasePair* pair =
        pairs.findPair(self.getBroadphaseHandle(), const_cast<btBroadphaseProxy*>(proxy));
    if (!pair || !pair->m_algorithm) return true;
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
      if (manifolds[i]->getNumContacts() > 0) {
        o->activate(true);
        break;
      }
    return true;
  }
};

bool ScaleDiffers(const Vector3& a, const Vector3& b) {
  const Vector3 d = glm::abs(a - b);
  const float tolerance = 1e-4f * std::max(1.f, glm::length(b));
  return d.x > tolerance || d.y > tolerance || d.z > tolerance;
}

btTransform PoseOf(const Transform& t, const Vector3& localCenter) {
  return ToBt(t.TransformPoint(localCenter), t.rotation());
}

}  // namespace

struct BulletParts {
  // First, so that they outlive every object the world holds.
  ObjectPool<btCollisionObject> statics;
  ObjectPool<btRigidBody> bodies;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  btEmptyShape emptyShape;    // for bodies without a collider
  btManifoldArray manifolds;  // scratch for finding what an object touches
};

PhysicsWorld::PhysicsWorld(Scene&) : contacts_(std::make_unique<ContactTracker>()) {
  layerCollisions_.fill(kAllLayers);
}

BulletParts& PhysicsWorld::Bullet() {
  if (bullet_) return *bullet_;
  bullet_ = std::make_unique<BulletParts>();
  btDiscreteDynamicsWorld& w = bullet_->world;
  bullet_->filter.layerCollisions = &layerCollisions_;
  w.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  w.setGravity(ToBt(gravity_));
  // We refresh the boxes of what we move ourselves; Bullet does the active bodies.
  w.setForceUpdateAllAabbs(false);
  return *bullet_;
}

PhysicsWorld::~PhysicsWorld() {
  // The scene destroys its objects first, so this only runs for a world torn down on its own.
  while (unbuiltBodies_.size()) Unregister(unbuiltBodies_.items().back());
  while (dynamics_.size()) Unregister(dynamics_.items().back());
  while (kinematics_.size()) Unregister(kinematics_.items().back());
  while (statics_.size()) Unregister(statics_.items().back());
  while (unbuiltStatics_.size()) Unregister(unbuiltStatics_.items().back());
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
  BuildStatics();
  BuildBodies();
  return Bullet().world;
}

int PhysicsWorld::objectCount() { return bulletWorld().getNumCollisionObjects(); }

void PhysicsWorld::SetGravity(const Vector3& value) {
  if (!IsFinite(value)) {
    Log::Error("PhysicsWorld: non-finite gravity refused");
    return;
  }
  gravity_ = value;
  if (bullet_) bullet_->world.setGravity(ToBt(value));  // a world made later starts with gravity_
  for (Rigidbody* b : dynamics_.items()) {
    if (!b->useGravity_) continue;
    b->body_->setGravity(ToBt(value));
    b->body_->activate(true);
  }
}

// --- registration ------------------------------------------------------------------------------

Collider* PhysicsWorld::FreeColliderOn(Rigidbody* b, const Collider* except) const {
  for (const auto& component : b->gameObject()->components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (c && c != except && c->world_ == this && !c->body_) return c;
  }
  return nullptr;
}

void PhysicsWorld::Register(Collider* c) {
  c->world_ = this;
  auto* b = c->GetComponent<Rigidbody>();
  if (b && b->world_ == this && !b->collider_) {
    RemoveBody(b);
    b->collider_ = c;
    c->body_ = b;
    AddBody(b);
    return;
  }
  AddStatic(c);
}

void PhysicsWorld::Unregister(Collider* c) {
  if (Rigidbody* b = c->body_) {
    RemoveBody(b);
    c->body_ = nullptr;
    b->collider_ = nullptr;
    // Left without a collider, the body waits: switched off too in this frame (or its object going
    // inactive), it leaves Bullet once, with no rebuild in between. An object going inactive takes
    // its other colliders out next, so none is bound meanwhile.
    if (c->gameObject()->activeInHierarchy()) Bind(b, c);
    AddBody(b);
  } else {
    RemoveStatic(c);
  }
  c->shape_.reset();
  c->world_ = nullptr;
}

void PhysicsWorld::ReceiversChanged(Collider* c) {
  btCollisionObject* object =
      c->body_ ? (c->body_->collider_ == c ? c->body_->body_.get() : nullptr) : c->staticObject_.get();
  // Objects not built yet read the receivers when they are.
  if (object) contacts_->SetListened(Bullet().dispatcher, *object, c->gameObject()->HasContactReceivers());
}

void PhysicsWorld::Rebuild(Collider* c) {
  if (Rigidbody* b = c->body_) {
    RemoveBody(b);
    c->shape_.reset();
    AddBody(b);
  } else {
    RemoveStatic(c);
    c->shape_.reset();
    AddStatic(c);
  }
}

void PhysicsWorld::Register(Rigidbody* b) {
  b->world_ = this;
  b->transform_ = b->transform();
  Bind(b);
  AddBody(b);
}

void PhysicsWorld::Bind(Rigidbody* b, const Collider* except) {
  b->collider_ = FreeColliderOn(b, except);
  if (b->collider_) {
    RemoveStatic(b->collider_);
    b->collider_->body_ = b;
  }
}

void PhysicsWorld::Unregister(Rigidbody* b) {
  RemoveBody(b);
  if (Collider* c = b->collider_) {
    c->body_ = nullptr;
    b->collider_ = nullptr;
    AddStatic(c);
  }
  b->world_ = nullptr;
}

void PhysicsWorld::Rebuild(Rigidbody* b) {
  if (b->unbuiltSlot_ >= 0) return;  // built as it is then
  RemoveBody(b);
  AddBody(b);
}

// --- Bullet objects ----------------------------------------------------------------------------

bool PhysicsWorld::EnsureShape(Collider* c, bool solid) {
  const Vector3 scale = c->transform()->lossyScale();
  if (c->shape_ && c->shapeSolid_ == solid && !ScaleDiffers(scale, c->shapeScale_)) return true;
  c->shape_ = Share(c->BuildShape(scale, solid));
  c->shapeScale_ = scale;
  c->shapeSolid_ = solid;
  return c->shape_ != nullptr;
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Share(std::unique_ptr<btCollisionShape> shape) {
  if (!shape) return nullptr;
  btVector3 size;
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      size = btVector3(static_cast<btSphereShape&>(*shape).getRadius(), 0, 0);
      break;
    case BOX_SHAPE_PROXYTYPE: size = static_cast<btBoxShape&>(*shape).getHalfExtentsWithMargin(); break;
    default: return shape;
  }
  const ShapeKey key{shape->getShapeType(), size.x(), size.y(), size.z(), shape->getMargin()};
  if (auto found = sharedShapes_.find(key); found != sharedShapes_.end())
    if (auto live = found->second.lock()) return live;
  // The last collider to let go removes the entry; every shape is released before the world.
  std::shared_ptr<btCollisionShape> out(shape.release(), [this, key](btCollisionShape* s) {
    if (auto entry = sharedShapes_.find(key); entry != sharedShapes_.end() && entry->second.expired())
      sharedShapes_.erase(entry);
    delete s;
  });
  sharedShapes_[key] = out;
  return out;
}

void PhysicsWorld::AddStatic(Collider* c) { unbuiltStatics_.Add(c); }

void PhysicsWorld::BuildBodies() {
  while (unbuiltBodies_.size()) {
    Rigidbody* b = unbuiltBodies_.items().back();
    unbuiltBodies_.Remove(b);
    Bind(b);
    BuildBody(b);
  }
}

void PhysicsWorld::BuildStatics() {
  for (Collider* c : unbuiltStatics_.items()) BuildStatic(c);
  unbuiltStatics_.Clear();
}

void PhysicsWorld::BuildStatic(Collider* c) {
  if (!EnsureShape(c, false)) return;
  auto object = Bullet().statics.Make();
  object->setCollisionShape(c->shape_.get());
  object->setWorldTransform(PoseOf(*c->transform(), c->localCenter()));
  object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object->setActivationState(ISLAND_SLEEPING);
  object->setFriction(kFriction);
  object->setUserPointer(c);
  contacts_->Tag(*object, c->id(), c->gameObject()->HasContactReceivers());
  bullet::SetLayer(*object, c->gameObject()->layer());
  Bullet().world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter);
  ++insertions_;
  WakeNeighbours(object.get());
  c->seenVersion_ = c->transform()->worldVersion();
  c->staticObject_ = std::move(object);
  statics_.Add(c);
}

void PhysicsWorld::RemoveStatic(Collider* c) {
  unbuiltStatics_.Remove(c);
  if (!c->staticObject_) return;
  statics_.Remove(c);
  WakeTouching(*c->staticObject_);
  Bullet().world.removeCollisionObject(c->staticObject_.get());
  ++removals_;
  contacts_->Untag(*c->staticObject_);
  c->staticObject_.reset();
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  // A body without a collider is built at the next step or query (or force): a collider joining
  // it, or the body switched off, in the same frame then costs Bullet nothing.
  if (b->collider_)
    BuildBody(b);
  else
    unbuiltBodies_.Add(b);
}

void PhysicsWorld::BuildBody(Rigidbody* b) {
  // Colliders registered earlier go into Bullet first: its results depend on insertion order.
  BuildStatics();
  Collider* c = b->collider_;
  const bool dynamic = !b->isKinematic_;
  const Transform& t = *b->transform();
  btCollisionShape* shape = &Bullet().emptyShape;
  Vector3 center(0.f);
  b->innerRadius_ = 0.f;
  if (c && EnsureShape(c, dynamic)) {
    shape = c->shape_.get();
    center = c->localCenter();
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    b->innerRadius_ = std::min({half.x(), half.y(), half.z()});
  }
  b->centerOffset_ = center * t.lossyScale();
  const float mass = dynamic ? b->mass_ : 0.f;
  btVector3 inertia(0, 0, 0);
  if (dynamic && shape != &Bullet().emptyShape) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = PoseOf(t, center);
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  auto body = Bullet().bodies.Make(info);
  int flags = body->getCollisionFlags();
  if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (shape == &Bullet().emptyShape || c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body->setCollisionFlags(flags);
  if (!b->useGravity_) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setUserPointer(shape == &Bullet().emptyShape ? nullptr : c);
  if (c) {
    contacts_->Tag(*body, c->id(), c->gameObject()->HasContactReceivers());
    bullet::SetLayer(*body, c->gameObject()->layer());
  }
  if (dynamic) {
    body->setLinearVelocity(ToBt(b->velocity_));
    body->setAngularVelocity(ToBt(b->angularVelocity_));
  }
  Bullet().world.addRigidBody(body.get());
  ++insertions_;
  b->body_ = std::move(body);
  b->ApplyDamping(dampingDt_);
  b->ApplyCcd();
  // A new dynamic body wakes what it touches through Bullet's islands; a kinematic one does not.
  // A solid kinematic one has not moved yet, so it sleeps at once rather than after Bullet's two
  // seconds at rest: a pour freezes a hundred and eighty drops a second, and each one awake costs
  // the step its velocity and bounds and wakes whatever touches it. Moving it wakes it (PushPose).
  // A trigger keeps Bullet's timing: its pairs are looked at only while one side is awake.
  if (!dynamic) {
    WakeNeighbours(b->body_.get());
    if (b->body_->hasContactResponse()) b->body_->setActivationState(ISLAND_SLEEPING);
  }
  b->seenVersion_ = t.worldVersion();
  (dynamic ? dynamics_ : kinematics_).Add(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  unbuiltBodies_.Remove(b);
  btRigidBody* body = b->body_.get();
  if (!body) return;
  if (body->isKinematicObject()) {
    kinematics_.Remove(b);
    b->velocity_ = b->angularVelocity_ = Vector3(0.f);
  } else {
    dynamics_.Remove(b);
    b->velocity_ = FromBt(body->getLinearVelocity());
    b->angularVelocity_ = FromBt(body->getAngularVelocity());
  }
  WakeTouching(*body);
  Bullet().world.removeRigidBody(body);
  ++removals_;
  contacts_->Untag(*body);
  b->body_.reset();
}

void PhysicsWorld::WakeTouching(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  TouchWaker waker(object, *Bullet().world.getPairCache(), Bullet().manifolds);
  Bullet().broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsWorld::WakeNeighbours(btCollisionObject* object) {
  btVector3 lo, hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  const btVector3 slack(0.05f, 0.05f, 0.05f);
  Waker waker(object);
  Bullet().broadphase.aabbTest(lo - slack, hi + slack, waker);
}

// --- transforms --------------------------------------------------------------------------------

void PhysicsWorld::PushPose(Collider* c) {
  btCollisionObject* object = c->staticObject_.get();
  object->setWorldTransform(PoseOf(*c->transform(), c->localCenter()));
  Bullet().world.updateSingleAabb(object);
  WakeNeighbours(object);
}

void PhysicsWorld::PushPose(Rigidbody* b) {
  btRigidBody* body = b->body_.get();
  const Vector3 center = b->collider_ ? b->collider_->localCenter() : Vector3(0.f);
  const btTransform pose = PoseOf(*b->transform(), center);
  body->setWorldTransform(pose);
  // A teleport of a dynamic body: no motion between the two poses for Bullet to interpolate.
  // A kinematic one keeps the old pose there, so Bullet derives its pushing velocity.
  if (!body->isKinematicObject()) body->setInterpolationWorldTransform(pose);
  // Kinematic bodies sleep when they stop moving, so that what rests on them can sleep too.
  body->activate(true);
  Bullet().world.updateSingleAabb(body);
}

void PhysicsWorld::SyncLayers() {
  syncedLayers_ = GameObject::layerChangeCount();
  for (Collider* c : statics_.items()) CopyLayer(*c->staticObject_, c->gameObject()->layer());
  for (const auto* list : {&kinematics_, &dynamics_})
    for (Rigidbody* b : list->items())
      if (b->collider_) CopyLayer(*b->body_, b->collider_->gameObject()->layer());
}

void PhysicsWorld::CopyLayer(btCollisionObject& object, int layer) {
  if (bullet::LayerOf(object) == layer) return;
  bullet::SetLayer(object, layer);
  if (anyLayerIgnored_) RefindPairs(object);
}

void PhysicsWorld::RefindPairs(btCollisionObject& object) {
  // Bullet keeps a pair it once let in: the object's proxy is made anew, its pairs filtered again.
  WakeNeighbours(&object);
  Bullet().world.refreshBroadphaseProxy(&object);
  if (!object.isStaticOrKinematicObject()) object.activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!LayerBit(layerA) || !LayerBit(layerB)) {
    Log::Error("IgnoreLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
               " are not both within 0..31");
    return;
  }
  if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
  for (auto [self, other] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
    LayerMask& with = layerCollisions_[static_cast<size_t>(self)];
    with = ignore ? with & ~LayerBit(other) : with | LayerBit(other);
  }
  anyLayerIgnored_ = std::any_of(layerCollisions_.begin(), layerCollisions_.end(),
                                 [](LayerMask m) { return m != kAllLayers; });
  RefreshPairs(LayerBit(layerA) | LayerBit(layerB));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!LayerBit(layerA) || !LayerBit(layerB)) return false;
  return !MaskHasLayer(layerCollisions_[static_cast<size_t>(layerA)], layerB);
}

void PhysicsWorld::RefreshPairs(LayerMask layers) {
  if (!bullet_) return;  // no pair exists yet
  SyncLayers();
  auto refresh = [&](btCollisionObject& object) {
    if (MaskHasLayer(layers, bullet::LayerOf(object))) RefindPairs(object);
  };
  for (Collider* c : statics_.items()) refresh(*c->staticObject_);
  for (const auto* list : {&kinematics_, &dynamics_})
    for (Rigidbody* b : list->items()) refresh(*b->body_);
}

void PhysicsWorld::SyncTransforms() {
  if (GameObject::layerChangeCount() != syncedLayers_) SyncLayers();
  // Queries come in runs (a hundred detector sweeps a frame) with nothing moved in between.
  if (Transform::changeCount() == syncedChanges_ && !unbuiltBodies_.size() && !unbuiltStatics_.size()) return;
  BuildBodies();
  pending_.clear();
  for (Collider* c : statics_.items()) {
    const uint64_t version = c->transform()->worldVersion();
    if (version == c->seenVersion_) continue;
    c->seenVersion_ = version;
    if (ScaleDiffers(c->transform()->lossyScale(), c->shapeScale_))
      pending_.push_back(c);
    else
      PushPose(c);
  }
  for (Collider* c : pending_) Rebuild(c);
  BuildStatics();  // at their current poses, including the ones just rebuilt

  pendingBodies_.clear();
  for (Rigidbody* b : kinematics_.items()) {
    const uint64_t version = b->transform_->worldVersion();
    if (version == b->seenVersion_) continue;
    b->seenVersion_ = version;
    if (b->collider_ && ScaleDiffers(b->transform()->lossyScale(), b->collider_->shapeScale_))
      pendingBodies_.push_back(b);
    else
      PushPose(b);
  }
  for (Rigidbody* b : pendingBodies_) Rebuild(b);
  syncedChanges_ = Transform::changeCount();
}

void PhysicsWorld::SyncBeforeStep() {
  SyncTransforms();
  // No transform changed since the last step wrote the bodies back: none was teleported.
  if (Transform::changeCount() == stepChanges_) return;
  pendingBodies_.clear();
  for (Rigidbody* b : dynamics_.items()) {
    const uint64_t version = b->transform_->worldVersion();
    if (version != b->seenVersion_) {
      b->seenVersion_ = version;
      if (b->collider_ && ScaleDiffers(b->transform_->lossyScale(), b->collider_->shapeScale_))
        pendingBodies_.push_back(b);
      else
        PushPose(b);
    }
  }
  for (Rigidbody* b : pendingBodies_) Rebuild(b);
}

namespace {

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// What of the body is not finite, or nothing.
const char* NonFinitePart(const btRigidBody& body) {
  const btTransform& pose = body.getWorldTransform();
  if (!Finite(pose.getOrigin())) return "position";
  for (int row = 0; row < 3; ++row)
    if (!Finite(pose.getBasis()[row])) return "rotation";
  if (!Finite(body.getLinearVelocity())) return "velocity";
  if (!Finite(body.getAngularVelocity())) return "angular velocity";
  return nullptr;
}

}  // namespace

void PhysicsWorld::CheckBodiesBeforeStep() {
  // The velocities before the step are what contact reports give; nobody listening, none is kept.
  const bool keepVelocities = contacts_->listening();
  pendingBodies_.clear();
  for (auto* list : {&dynamics_, &kinematics_})
    for (Rigidbody* b : list->items()) {
      if (const char* part = NonFinitePart(*b->body_)) {
        Log::Error("physics: the body of \"", b->gameObject()->name(), "\" has a ", part,
                   " that is not a finite number; it is taken out of the simulation");
        pendingBodies_.push_back(b);
      } else if (keepVelocities) {
        b->preStepVelocity_ = FromBt(b->body_->getLinearVelocity());
      }
    }
  for (Rigidbody* b : pendingBodies_) RemoveBody(b);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : dynamics_.items()) {
    const btRigidBody& body = *b->body_;
    if (!body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = *b->transform_;
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * b->centerOffset_, rotation);
    b->seenVersion_ = t.worldVersion();
  }
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt != dampingDt_) {
    dampingDt_ = dt;
    for (Rigidbody* b : dynamics_.items()) b->ApplyDamping(dt);
  }
  SyncBeforeStep();
  CheckBodiesBeforeStep();
  Bullet().world.stepSimulation(dt, 0, dt);
  WriteBack();
  SyncTransforms();  // colliders on children of the bodies that just moved
  stepChanges_ = Transform::changeCount();
  contacts_->Gather();
  contacts_->Deliver();
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

}  // namespace hs
