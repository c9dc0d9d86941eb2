// The queries of PhysicsWorld: rays, sphere sweeps (every hit, or the first one taken) and overlaps on
// Bullet's collision world, with our layer and trigger filter and the entry-only rule for rays.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

using bullet::FromBt;
using bullet::ToBt;

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

struct QueryGlue {
  static Collider* ColliderOf(const btCollisionObject* o) {
    return static_cast<Collider*>(o->getUserPointer());
  }
  static bool TriangleNormal(const Collider& c, int index, Vector3& n) { return c.TriangleNormal(index, n); }
};

namespace {

struct Filter {
  LayerMask mask;
  bool triggers;

  // Reads the object's flags and the layer kept on it: a sweep through a pile of drops meets
  // dozens of candidates, whose colliders and game objects would each be a cache miss.
  Collider* Accept(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Collider* c = QueryGlue::ColliderOf(o);
    if (!c || (!o->hasContactResponse() && !triggers)) return nullptr;
    return MaskHasLayer(mask, bullet::LayerOf(*o)) ? c : nullptr;
  }
};

// Keeps the nearest hit per collider, in the order colliders were first met, in a buffer the world
// keeps between queries: a sweep through a pile meets dozens of drops, and growing a fresh vector for
// them is slow on a heap that Bullet's manifolds keep busy. Bullet hands over
// all the results for one object together (every triangle of a mesh, every point of a contact)
// before it visits the next, so a collider seen already is the last one offered.
class HitSet {
 public:
  explicit HitSet(std::vector<RaycastHit>& storage) : hits_(storage) { hits_.clear(); }
  void Offer(const RaycastHit& hit) {
    if (!hits_.empty() && hits_.back().collider == hit.collider) {
      if (hit.distance < hits_.back().distance) hits_.back() = hit;
      return;
    }
    hits_.push_back(hit);
  }
  bool Has(const Collider* c) const {
    return std::any_of(hits_.begin(), hits_.end(), [c](const RaycastHit& h) { return h.collider == c; });
  }
  const std::vector<RaycastHit>& hits() const { return hits_; }

 private:
  std::vector<RaycastHit>& hits_;
};

// Appends the hits to `out` nearest first, equal distances in the order met. The sort moves small
// keys in place: std::stable_sort would take a buffer from the heap.
void AppendByDistance(const std::vector<RaycastHit>& hits, std::vector<std::pair<float, uint32_t>>& keys,
                      std::vector<RaycastHit>& out) {
  keys.clear();
  for (size_t i = 0; i < hits.size(); ++i) keys.emplace_back(hits[i].distance, static_cast<uint32_t>(i));
  for (size_t i = 1; i < keys.size(); ++i) {
    if (!(keys[i].first < keys[i - 1].first)) continue;
    const auto moving = keys[i];
    size_t j = i;
    for (; j > 0 && moving.first < keys[j - 1].first; --j) keys[j] = keys[j - 1];
    keys[j] = moving;
  }
  for (const auto& key : keys) out.push_back(hits[key.second]);
}

// A ray that reports where it enters colliders: solids that hold its origin are skipped, and
// triangle meshes report front faces only.
struct EntryRay final : btCollisionWorld::RayResultCallback {
  Filter filter;
  btVector3 from, to;
  float length;
  bool all;
  HitSet found;
  RaycastHit closest;

  EntryRay(const Filter& f, const btVector3& a, const btVector3& b, float len, bool everyHit,
           std::vector<RaycastHit>& storage)
      : filter(f), from(a), to(b), length(len), all(everyHit), found(storage) {
    m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!filter.Accept(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !bullet::StartsInside(*o->getCollisionShape(), o->getWorldTransform(), from);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_collisionObject;
    Collider* c = QueryGlue::ColliderOf(o);
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = c;
    hit.distance = r.m_hitFraction * length;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3(0.f);
    // Bullet scales mesh normals like points; the face itself gives the exact one.
    if (r.m_localShapeInfo) QueryGlue::TriangleNormal(*c, r.m_localShapeInfo->m_triangleIndex, hit.normal);
    m_collisionObject = o;
    if (all) {
      found.Offer(hit);
      return m_closestHitFraction;
    }
    if (r.m_hitFraction <= m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      closest = hit;
    }
    return m_closestHitFraction;
  }
};

// Colliders touching a probe object that is not in the world.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Filter filter;
  const btCollisionObject* probe;
  HitSet found;  // distance is the depth, negated, to keep the deepest point

  Overlaps(const Filter& f, const btCollisionObject* p, std::vector<RaycastHit>& storage)
      : filter(f), probe(p), found(storage) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy) != nullptr; }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    RaycastHit hit;
    hit.collider = QueryGlue::ColliderOf(other);
    hit.point = FromBt(probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    hit.distance = cp.getDistance();
    found.Offer(hit);
    return 0;
  }
};

// A convex sweep's hit as a RaycastHit, `length` being the whole sweep's.
RaycastHit SweepHit(const btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace, float length) {
  const btCollisionObject* o = r.m_hitCollisionObject;
  const btVector3 n =
      normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RaycastHit hit;
  hit.collider = QueryGlue::ColliderOf(o);
  hit.point = FromBt(r.m_hitPointLocal);  // world space in sweeps
  hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3(0.f);
  hit.distance = r.m_hitFraction * length;
  return hit;
}

struct SweepAll final : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  const HitSet* skip;
  float length;
  HitSet found;

  SweepAll(const Filter& f, const HitSet* s, float len, std::vector<RaycastHit>& storage)
      : filter(f), skip(s), length(len), found(storage) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Collider* c = filter.Accept(proxy);
    return c && !skip->Has(c);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const RaycastHit hit = SweepHit(r, normalInWorldSpace, length);
    found.Offer(hit);
    return m_closestHitFraction;  // keep 1: every hit along the whole sweep
  }
};

// Offers hits to a predicate, each collider once, until it takes one.
class FirstTaken {
 public:
  explicit FirstTaken(const HitPredicate& accept) : accept_(accept) {}

  bool done() const { return taken_.has_value(); }
  bool Refused(const Collider* c) const {
    return std::find(refused_.begin(), refused_.end(), c) != refused_.end();
  }
  // Whether `hit` is the one taken.
  bool Offer(const RaycastHit& hit) {
    if (done() || Refused(hit.collider)) return false;
    if (!accept_ || accept_(hit)) {
      taken_ = hit;
      return true;
    }
    refused_.push_back(hit.collider);
    return false;
  }
  std::optional<RaycastHit>& taken() { return taken_; }

 private:
  const HitPredicate& accept_;
  std::optional<RaycastHit> taken_;
  std::vector<const Collider*> refused_;  // allocated only once a hit is refused
};

// Colliders touching the start sphere, offered until one is taken; Bullet then skips the rest.
struct FirstOverlap final : btCollisionWorld::ContactResultCallback {
  Filter filter;
  const btCollisionObject* probe;
  Vector3 normal;
  FirstTaken& first;

  FirstOverlap(const Filter& f, const btCollisionObject* p, const Vector3& n, FirstTaken& t)
      : filter(f), probe(p), normal(n), first(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (first.done()) return false;
    const Collider* c = filter.Accept(proxy);
    return c && !first.Refused(c);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0 || first.done()) return 0;
    const bool probeIsA = a->getCollisionObject() == probe;
    RaycastHit hit;
    hit.collider = QueryGlue::ColliderOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
    hit.point = FromBt(probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    hit.normal = normal;
    first.Offer(hit);
    return 0;
  }
};

// The sweep's hits, offered until one is taken; a closest fraction of 0 ends Bullet's sweep.
struct FirstSweepHit final : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  float length;
  FirstTaken& first;

  FirstSweepHit(const Filter& f, float len, FirstTaken& t) : filter(f), length(len), first(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (first.done()) return false;
    const Collider* c = filter.Accept(proxy);
    return c && !first.Refused(c);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const RaycastHit hit = SweepHit(r, normalInWorldSpace, length);
    if (first.Offer(hit)) m_closestHitFraction = 0.f;
    return m_closestHitFraction;
  }
};

// A sphere that is not in the world, for overlap tests and sweeps.
struct SphereProbe {
  btSphereShape shape;
  btCollisionObject object;

  SphereProbe(const Vector3& center, float radius) : shape(std::max(radius, 1e-4f)) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  }
};

float Reach(float maxDistance) { return std::min(maxDistance, kMaxQueryDistance); }

Vector3 SweepDirection(const Vector3& direction) {
  return glm::length(direction) > 0.f ? glm::normalize(direction) : Vector3(0, 0, 1);
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  if (hit) *hit = RaycastHit();
  const float length = Reach(maxDistance);
  if (!(length > 0.f)) return false;
  SyncTransforms();
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
  EntryRay query({mask, HitsTriggers(triggers)}, from, to, length, false, sweepHits_);
  bulletWorld().rayTest(from, to, query);
  if (!query.hasHit()) return false;
  if (hit) *hit = query.closest;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
  const float length = Reach(maxDistance);
  if (!(length > 0.f)) return {};
  SyncTransforms();
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
  EntryRay query({mask, HitsTriggers(triggers)}, from, to, length, true, sweepHits_);
  bulletWorld().rayTest(from, to, query);
  std::vector<RaycastHit> out;
  out.reserve(query.found.hits().size());
  AppendByDistance(query.found.hits(), hitOrder_, out);
  return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    LayerMask mask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  SphereCastNonAlloc(origin, radius, direction, out, maxDistance, mask, triggers);
  return out;
}

int PhysicsWorld::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                     std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                                     QueryTriggerInteraction triggers) {
  SyncTransforms();
  const Filter filter{mask, HitsTriggers(triggers)};
  const Vector3 dir = SweepDirection(direction);
  SphereProbe probe(origin, radius);
  Overlaps start(filter, &probe.object, startHits_);
  bulletWorld().contactTest(&probe.object, start);
  SweepAll sweep(filter, &start.found, Reach(maxDistance), sweepHits_);
  if (sweep.length > 0.f) {
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * sweep.length));
    bulletWorld().convexSweepTest(&probe.shape, from, to, sweep, 0.f);
  }
  out.clear();
  out.reserve(start.found.hits().size() + sweep.found.hits().size());
  for (RaycastHit h : start.found.hits()) {
    h.distance = 0.f;
    h.normal = -dir;
    out.push_back(h);
  }
  AppendByDistance(sweep.found.hits(), hitOrder_, out);
  return static_cast<int>(out.size());
}

std::optional<RaycastHit> PhysicsWorld::SphereCastAny(const Vector3& origin, float radius,
                                                      const Vector3& direction, float maxDistance,
                                                      LayerMask mask, const HitPredicate& accept,
                                                      QueryTriggerInteraction triggers) {
  SyncTransforms();
  const Filter filter{mask, HitsTriggers(triggers)};
  const Vector3 dir = SweepDirection(direction);
  SphereProbe probe(origin, radius);
  FirstTaken first(accept);
  FirstOverlap start(filter, &probe.object, -dir, first);
  bulletWorld().contactTest(&probe.object, start);
  const float length = Reach(maxDistance);
  if (!first.done() && length > 0.f) {
    FirstSweepHit sweep(filter, length, first);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    bulletWorld().convexSweepTest(&probe.shape, from, to, sweep, 0.f);
  }
  return std::move(first.taken());
}

namespace {

std::vector<Collider*> CollidersOf(const std::vector<RaycastHit>& hits) {
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (const RaycastHit& h : hits) out.push_back(h.collider);
  return out;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  SyncTransforms();
  SphereProbe probe(center, radius);
  Overlaps query({mask, HitsTriggers(triggers)}, &probe.object, startHits_);
  bulletWorld().contactTest(&probe.object, query);
  return CollidersOf(query.found.hits());
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
  return !OverlapSphere(center, radius, mask, triggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, LayerMask mask,
                                                QueryTriggerInteraction triggers) {
  SyncTransforms();
  auto box = bullet::MakeBoxShape(halfExtents);
  btCollisionObject probe;
  probe.setCollisionShape(box.get());
  probe.setWorldTransform(ToBt(center, orientation));
  Overlaps query({mask, HitsTriggers(triggers)}, &probe, startHits_);
  bulletWorld().contactTest(&probe, query);
  return CollidersOf(query.found.hits());
}

}  // namespace hs
