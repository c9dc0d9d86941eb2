#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

Vector3 ContactTracker::PreStepVelocity(const Collider& c) {
  const Rigidbody* body = c.attachedRigidbody();
  return body ? body->preStepVelocity_ : Vector3(0.f);
}

namespace {

Collision MakeCollision(Collider& other, const Vector3& point, const Vector3& normal,
                        const Vector3& relative) {
  Collision out;
  out.collider = &other;
  out.gameObject = other.gameObject();
  out.rigidbody = other.attachedRigidbody();
  out.point = point;
  out.normal = normal;
  out.relativeVelocity = relative;
  return out;
}

uint64_t TagOf(const btCollisionObject& object) {
  return uint64_t{static_cast<uint32_t>(object.getUserIndex())} << 32 |
         static_cast<uint32_t>(object.getUserIndex2());
}

}  // namespace

void ContactTracker::Tag(btCollisionObject& object, ObjectId collider) {
  object.setUserIndex(static_cast<int>(collider.index));
  object.setUserIndex2(static_cast<int>(collider.generation));
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
  next_.clear();
  events_.clear();
  const int count = dispatcher.getNumManifolds();
  // Bullet keeps a pair's manifold in the same slot from step to step (until some manifold is
  // released), so the slot's previous key answers "was touching" without a search through
  // touching_, whose misses cost more than the rest of the scan.
  bySlot_.resize(static_cast<size_t>(count), PairKey{0, 0, false});
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PairKey& slot = bySlot_[static_cast<size_t>(i)];
    const PairKey before = std::exchange(slot, PairKey{0, 0, false});
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (!oa->getUserPointer() || !ob->getUserPointer()) continue;
    const bool trigger = !oa->hasContactResponse() || !ob->hasContactResponse();
    // Order the pair so that the key does not depend on which side Bullet put first.
    const uint64_t ka = TagOf(*oa), kb = TagOf(*ob);
    const PairKey key{std::min(ka, kb), std::max(ka, kb), trigger};
    const bool was = before == key || std::binary_search(touching_.begin(), touching_.end(), key);
    if (was) {
      next_.push_back(key);
      slot = key;
      continue;
    }
    int deepest = 0;
    for (int p = 1; p < points; ++p)
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
    const btManifoldPoint& point = m->getContactPoint(deepest);
    if (point.getDistance() > kTouchSlop) continue;
    next_.push_back(key);
    slot = key;
    auto* a = static_cast<Collider*>(oa->getUserPointer());
    auto* b = static_cast<Collider*>(ob->getUserPointer());
    const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    events_.push_back({trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b, bullet::FromBt(middle),
                       bullet::FromBt(point.m_normalWorldOnB), PreStepVelocity(*a) - PreStepVelocity(*b)});
  }
  // One collision object per collider and no compound shapes: Bullet keeps one manifold per
  // pair, so a new pair cannot be met twice above; unique() only guards the sorted set.
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  for (const PairKey& key : touching_) {
    if (!key.trigger || std::binary_search(next_.begin(), next_.end(), key)) continue;
    Ref<Collider> a(static_cast<Collider*>(ObjectRegistry::Find(Unpack(key.a))));
    Ref<Collider> b(static_cast<Collider*>(ObjectRegistry::Find(Unpack(key.b))));
    events_.push_back({Kind::TriggerExit, a, b, Vector3(0.f), Vector3(0.f), Vector3(0.f)});
  }
  touching_.swap(next_);
}

template <class Hook>
void ContactTracker::DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook) {
  // Contact hooks reach every component of an active object, enabled or not, so that a
  // disabled component can wake itself on a contact.
  receivers_.clear();
  for (const auto& c : self->gameObject()->components()) receivers_.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers_) {
    // Any receiver may destroy either side: the next one sees the other collider live or not at all.
    Collider* live = other.Get();
    if (!live || !self) return;
    Component* c = ref.Get();
    if (c && c->gameObject()->activeInHierarchy()) hook(*c, *live);
  }
}

void ContactTracker::Deliver() {
  for (const Event& e : events_) {
    if (!e.a || !e.b) continue;
    switch (e.kind) {
      case Kind::CollisionEnter: {
        const Collision forA = MakeCollision(*e.b.Get(), e.point, e.normalOnB, e.relativeVelocity);
        const Collision forB = MakeCollision(*e.a.Get(), e.point, -e.normalOnB, -e.relativeVelocity);
        DeliverTo(e.a, e.b, [&](Component& c, Collider&) { c.OnCollisionEnter(forA); });
        if (e.a && e.b) DeliverTo(e.b, e.a, [&](Component& c, Collider&) { c.OnCollisionEnter(forB); });
        break;
      }
      case Kind::TriggerEnter:
      case Kind::TriggerExit: {
        const bool enter = e.kind == Kind::TriggerEnter;
        auto hook = [enter](Component& c, Collider& other) {
          enter ? c.OnTriggerEnter(other) : c.OnTriggerExit(other);
        };
        DeliverTo(e.a, e.b, hook);
        if (e.a && e.b) DeliverTo(e.b, e.a, hook);
        break;
      }
    }
  }
  events_.clear();
}

}  // namespace hs
