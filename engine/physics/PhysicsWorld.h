#pragma once
// The scene's physics: a Bullet dynamics world mirroring the enabled colliders and rigid bodies,
// stepped by the frame loop, with the queries and the contact callbacks.
//
//   PhysicsWorld& physics = scene.System<PhysicsWorld>();
//   physics.SetGravity({0, -9.81f, 0});
//   RaycastHit hit;
//   if (physics.Raycast(Ray(origin, {0, 0, 1}), &hit, kInfinity, oreMask)) use(hit.collider);
//
// Frame phases: the scene calls FixedStep(fixedDeltaTime) after the components' FixedUpdate;
// it pushes moved transforms into Bullet, steps once, writes dynamic bodies back to their
// transforms, then calls OnCollisionEnter / OnTriggerEnter / OnTriggerExit for the contacts
// that began or ended in that step. Callbacks run outside Bullet and may change the scene.
// Queries may run at any time (not from inside a step); they first push static and kinematic
// colliders that game code moved, so they see the scene as it is now. Dynamic bodies are seen
// where the last step (or a teleport) left them.
//
// Queries report a surface only where the ray or sphere enters a collider from outside; see
// docs/physics.md. "Unlimited" distances (kInfinity) reach kMaxQueryDistance.
// Everything is single-threaded and deterministic: the same scene and inputs give the same
// results.

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SlotList.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace hs {

class ContactTracker;
struct BulletParts;

inline constexpr float kMaxQueryDistance = 1000.f;

// Whether a query takes a hit it meets; an empty one takes every hit.
using HitPredicate = std::function<bool(const RaycastHit&)>;

class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& value);  // a non-finite value is refused with an error line
  // What QueryTriggerInteraction::UseGlobal means; on by default.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  // Whether colliders on these two layers pass through each other: no contact, no trigger, no
  // callback (queries still see both). Every pair of layers collides until told otherwise; a pair
  // already touching parts at once, and what rested on either side wakes up. A layer outside 0..31
  // is refused with an error line.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // The closest entry hit within maxDistance; `hit` may be null.
  bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
               LayerMask mask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider (its first entry), nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept from `origin` along `direction`: one hit per collider, nearest first.
  // Colliders that already overlap the sphere at the start come first, with distance 0, the
  // normal opposite to `direction` and the point where they touch the start sphere.
  std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask mask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // SphereCastAll's hits in `results`, which is cleared first and keeps its capacity: a sweep made
  // every frame allocates nothing once its vector has grown (a fresh vector, on the heap Bullet's
  // manifolds keep busy, cost a sweep through a pile an eighth of its time). Returns the hit count.
  int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                         std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The sweep of SphereCastAll, stopped at the first hit `accept` takes: whether any collider it
  // meets passes. Each collider is offered at most once, with one point where it touches (distance,
  // normal and point as SphereCastAll gives them): those overlapping the start sphere first, then
  // the sweep's in the order Bullet meets them, which is not nearest first.
  std::optional<RaycastHit> SphereCastAny(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance, LayerMask mask,
      const HitPredicate& accept, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool CheckSphere(const Vector3& center, float radius, LayerMask mask = kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& orientation = kIdentityRotation,
                                    LayerMask mask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Pushes every moved static and kinematic collider into Bullet now (queries do it themselves).
  void SyncTransforms();

  // Bullet collision objects in the world (colliders and bodies), for tests and statistics.
  int objectCount();
  // Bullet objects put into the world and taken out of it so far (a rebuild is one of each), for
  // tests and statistics.
  int64_t insertions() const { return insertions_; }
  int64_t removals() const { return removals_; }
  // Rigid bodies in the world (dynamic and kinematic, built or waiting to be), without building any.
  int bodyCount() const {
    return static_cast<int>(dynamics_.size() + kinematics_.size() + unbuiltBodies_.size());
  }
  btDiscreteDynamicsWorld& bulletWorld();

 private:
  friend class Collider;
  friend class Rigidbody;

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Rebuild(Collider* c);
  void ReceiversChanged(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  void Rebuild(Rigidbody* b);

  bool EnsureShape(Collider* c, bool solid);
  std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> shape);
  void AddStatic(Collider* c);
  void BuildStatic(Collider* c);
  void BuildStatics();
  void RemoveStatic(Collider* c);
  // With the first free collider on its object other than `except`, if there is one.
  void Bind(Rigidbody* b, const Collider* except = nullptr);
  void BuildBodies();
  // Builds a body with a collider at once; one without waits for BuildBodies.
  void AddBody(Rigidbody* b);
  void BuildBody(Rigidbody* b);
  // Takes the body out of Bullet, or off the waiting list.
  void RemoveBody(Rigidbody* b);
  Collider* FreeColliderOn(Rigidbody* b, const Collider* except) const;
  // Wakes the dynamic bodies whose boxes overlap the object's: for an object just added or moved.
  void WakeNeighbours(btCollisionObject* object);
  // Wakes the dynamic bodies in contact with the object: for one about to leave, so that what
  // rested on it falls and what merely lay near it sleeps on.
  void WakeTouching(btCollisionObject& object);
  void PushPose(Collider* c);
  void PushPose(Rigidbody* b);
  void SyncLayers();
  // A Bullet object's layer, and its pairs found again when the layer changed under a rule.
  void CopyLayer(btCollisionObject& object, int layer);
  // Drops and finds again the pairs of the objects on these layers.
  void RefreshPairs(LayerMask layers);
  // Drops and finds again the object's pairs, waking it and what it touches.
  void RefindPairs(btCollisionObject& object);
  void SyncBeforeStep();
  // A body whose pose or velocity is not finite would make Bullet's step unbounded (its broadphase
  // and solver spin on NaN bounds): it is taken out of the world with an error line instead. The
  // others' velocities are kept for the contact reports.
  void CheckBodiesBeforeStep();
  void WriteBack();
  bool HitsTriggers(QueryTriggerInteraction q) const;

  // Bullet's world and its pools (some megabytes to touch) are made at the first step, query or
  // built object, not with the scene's first collider: start-up reaches its first frame sooner.
  BulletParts& Bullet();

  std::unique_ptr<BulletParts> bullet_;
  std::unique_ptr<ContactTracker> contacts_;
  Vector3 gravity_{0.f, -9.81f, 0.f};
  float dampingDt_ = 0.02f;
  bool queriesHitTriggers_ = true;
  // Per layer, the layers it collides with. Bullet's pair filter reads it.
  std::array<LayerMask, 32> layerCollisions_;
  bool anyLayerIgnored_ = false;
  SlotList<Collider, &Collider::slot_> statics_;
  // Static colliders get their Bullet object at the next step or query: a collider that is
  // reshaped or joined by a Rigidbody right after it is added then costs no Bullet churn.
  SlotList<Collider, &Collider::unbuiltSlot_> unbuiltStatics_;
  // Bodies without a collider (one switched off under them, or none yet): built at the next step,
  // query or force if they are still in the world by then.
  SlotList<Rigidbody, &Rigidbody::unbuiltSlot_> unbuiltBodies_;
  SlotList<Rigidbody, &Rigidbody::slot_> kinematics_;
  SlotList<Rigidbody, &Rigidbody::slot_> dynamics_;
  // Live sphere and box shapes by type and size. Equal colliders (a pour of drops) share one
  // shape, which stays in cache while Bullet reads it for every pair.
  struct ShapeKey {
    int type;
    float x, y, z, margin;
    auto operator<=>(const ShapeKey&) const = default;
  };
  std::map<ShapeKey, std::weak_ptr<btCollisionShape>> sharedShapes_;
  uint64_t syncedChanges_ = 0;  // Transform::changeCount() at the end of the last sync
  uint64_t syncedLayers_ = 0;   // GameObject::layerChangeCount() when layers were last copied
  int64_t insertions_ = 0, removals_ = 0;
  uint64_t stepChanges_ = 0;        // Transform::changeCount() once the last step wrote its bodies back
  std::vector<Collider*> pending_;  // scratch for rebuilds found while syncing
  std::vector<Rigidbody*> pendingBodies_;
  // Scratch for the queries that call no game code while Bullet runs them.
  std::vector<RaycastHit> startHits_, sweepHits_;
  std::vector<std::pair<float, uint32_t>> hitOrder_;
};

}  // namespace hs
