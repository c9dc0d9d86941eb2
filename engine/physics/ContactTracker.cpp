/*
 * Turns Bullet's process-wide contact callbacks into enter and exit events for game code. Started
 * and Ended only record which manifolds gained or lost their points, in followed_ and ended_.
 * Gather then decides which pairs really touch and queues events, and Deliver runs the component
 * hooks for them. Between scans touching_ holds the touching pairs, sorted, with one entry per
 * manifold, so a pair held by two manifolds appears twice. The tag on a listened object leads a
 * callback back to its tracker.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletTags.h"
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

// The uint32_t casts keep a generation stored as a negative int from sign-extending over the
// index. Index 5 with generation 2 gives 0x0000000500000002.
uint64_t IdOf(const btCollisionObject& object) {
  return uint64_t{static_cast<uint32_t>(object.getUserIndex())} << 32 |
         static_cast<uint32_t>(object.getUserIndex2());
}

// Every live tracker, by tag - 1. Bullet's contact reports are process-wide; an object's tag
// names the tracker that follows it (0, or Bullet's default -1, for none).
std::vector<ContactTracker*>& Trackers() {
  static std::vector<ContactTracker*> trackers;
  return trackers;
}

// Objects tagged as listened, in every world: Bullet reports manifolds to us only while there are
// some, so that a world (ours or Bullet's alone) where nothing listens pays nothing for them.
int& ListenedObjects() {
  static int count = 0;
  return count;
}

// The count going from 0 to 1 installs the callbacks and returning to 0 removes them. It is
// shared, so one world going quiet leaves them in place while another still listens.
void CountListened(int change, ContactStartedCallback started, ContactEndedCallback ended) {
  int& count = ListenedObjects();
  count += change;
  gContactStartedCallback = count > 0 ? started : nullptr;
  gContactEndedCallback = count > 0 ? ended : nullptr;
}

// Needs at least one point. Penetration is a negative distance, so of 0.01, -0.02 and 0 the second
// wins; a tie keeps the earlier point.
const btManifoldPoint& Deepest(const btPersistentManifold& m) {
  int deepest = 0;
  for (int p = 1; p < m.getNumContacts(); ++p)
    if (m.getContactPoint(p).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = p;
  return m.getContactPoint(deepest);
}

}  // namespace

// Takes the first free slot, so tags are reused: with slots {A, null, C} the new tracker gets tag
// 2. SetTrackerTag ors the tag in unmasked, so one above the limit would run into the layer bits.
ContactTracker::ContactTracker() {
  auto& trackers = Trackers();
  auto free = std::find(trackers.begin(), trackers.end(), nullptr);
  if (free == trackers.end()) free = trackers.insert(trackers.end(), nullptr);
  *free = this;
  tag_ = static_cast<int>(free - trackers.begin()) + 1;
  HS_ASSERT(tag_ <= bullet::kMaxTrackerTag, "too many physics worlds at once");
}

ContactTracker::~ContactTracker() {
  auto& trackers = Trackers();
  // Emptied rather than erased, since erasing would shift the slots that other trackers' tags
  // point to.
  trackers[static_cast<size_t>(tag_ - 1)] = nullptr;
  while (!trackers.empty() && !trackers.back()) trackers.pop_back();
}

// The id is written even when nobody listens, because KeyOf reads both sides of a pair. A listened
// call counts without looking at the old tag, so the object must not carry one yet; later changes
// go through SetListened.
void ContactTracker::Tag(btCollisionObject& object, ObjectId collider, bool listened) {
  object.setUserIndex(static_cast<int>(collider.index));
  object.setUserIndex2(static_cast<int>(collider.generation));
  bullet::SetTrackerTag(object, listened ? tag_ : 0);
  if (!listened) return;
  ++listened_;
  CountListened(1, &Started, &Ended);
}

// A second call changes nothing. Followed manifolds stay followed, and Ended finds the tracker by
// tag, so the object's manifolds must be released first.
void ContactTracker::Untag(btCollisionObject& object) {
  if (bullet::TrackerTagOf(object) != tag_) return;
  bullet::SetTrackerTag(object, 0);
  --listened_;
  CountListened(-1, &Started, &Ended);
}

ContactTracker::PairKey ContactTracker::KeyOf(const btPersistentManifold& m) {
  const btCollisionObject* oa = m.getBody0();
  const btCollisionObject* ob = m.getBody1();
  // Order the pair so that the key does not depend on which side Bullet put first.
  const uint64_t ka = IdOf(*oa), kb = IdOf(*ob);
  return {std::min(ka, kb), std::max(ka, kb), !oa->hasContactResponse() || !ob->hasContactResponse()};
}

ContactTracker* ContactTracker::OwnerOf(const btPersistentManifold& m) {
  // One listening side is enough: the other side's 0 loses to its tag.
  const int tag = std::max(bullet::TrackerTagOf(*m.getBody0()), bullet::TrackerTagOf(*m.getBody1()));
  if (tag <= 0) return nullptr;
  const auto& trackers = Trackers();
  return static_cast<size_t>(tag) <= trackers.size() ? trackers[static_cast<size_t>(tag - 1)] : nullptr;
}

void ContactTracker::Started(btPersistentManifold* const& m) {
  ContactTracker* owner = OwnerOf(*m);
  // Probes of queries and bodies without a collider carry no collider to report.
  if (!owner || !m->getBody0()->getUserPointer() || !m->getBody1()->getUserPointer()) return;
  // Not touching yet: Bullet also keeps points for surfaces slightly apart, so Gather measures the
  // distance first.
  if (!owner->index_.count(m)) owner->Follow(*m, false);
}

void ContactTracker::Ended(btPersistentManifold* const& m) {
  ContactTracker* owner = OwnerOf(*m);
  if (!owner) return;
  if (auto found = owner->index_.find(m); found != owner->index_.end()) owner->Unfollow(found->second, true);
}

void ContactTracker::Follow(const btPersistentManifold& m, bool touching) {
  index_.emplace(&m, followed_.size());
  followed_.push_back({&m, KeyOf(m), touching});
}

// With `ends` the pair is left for CloseEnded to judge; without it one touching_ entry goes at
// once and no exit follows.
void ContactTracker::Unfollow(size_t index, bool ends) {
  // A copy, because the slot is overwritten below.
  const Followed gone = followed_[index];
  if (gone.touching) {
    if (ends) {
      ended_.push_back(gone.key);
    } else {
      auto at = std::lower_bound(touching_.begin(), touching_.end(), gone.key);
      if (at != touching_.end() && *at == gone.key) touching_.erase(at);
    }
  }
  index_.erase(gone.manifold);
  // The last entry fills the hole and its index is corrected: removing 1 of 4 moves entry 3 to 1.
  if (index + 1 != followed_.size()) {
    followed_[index] = followed_.back();
    index_[followed_[index].manifold] = index;
  }
  followed_.pop_back();
}

void ContactTracker::SetListened(btDispatcher& dispatcher, btCollisionObject& object, bool listened) {
  const bool was = bullet::TrackerTagOf(object) == tag_;
  if (was == listened) return;
  bullet::SetTrackerTag(object, listened ? tag_ : 0);
  listened_ += listened ? 1 : -1;
  CountListened(listened ? 1 : -1, &Started, &Ended);
  if (listened) {
    // Its contacts so far began before anyone listened: only those not yet touching can begin.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      if (m.getNumContacts() == 0 || (m.getBody0() != &object && m.getBody1() != &object)) continue;
      if (!m.getBody0()->getUserPointer() || !m.getBody1()->getUserPointer() || index_.count(&m)) continue;
      const bool touching = Deepest(m).getDistance() <= kTouchSlop;
      Follow(m, touching);
      if (touching)
        touching_.insert(std::upper_bound(touching_.begin(), touching_.end(), followed_.back().key),
                         followed_.back().key);
    }
    return;
  }
  // Pairs whose other side does not listen either are let go, without events.
  for (size_t i = followed_.size(); i-- > 0;) {
    const btPersistentManifold& m = *followed_[i].manifold;
    if (m.getBody0() != &object && m.getBody1() != &object) continue;
    const btCollisionObject* other = m.getBody0() == &object ? m.getBody1() : m.getBody0();
    if (bullet::TrackerTagOf(*other) != tag_) Unfollow(i, false);
  }
}

bool ContactTracker::Touching(const PairKey& key) const {
  return std::binary_search(touching_.begin(), touching_.end(), key) ||
         std::find(begun_.begin(), begun_.end(), key) != begun_.end();
}

// Runs after the step and before Deliver. A pair that touches stays so until its manifold ends,
// even if the distance later rises above kTouchSlop.
void ContactTracker::Gather() {
  events_.clear();
  begun_.clear();
  for (Followed& f : followed_) {
    if (f.touching) continue;
    // A pair that touched at the last scan and still has points (its manifold was rebuilt with
    // one of its bodies, or Bullet keeps a second one for it) goes on touching.
    if (Touching(f.key)) {
      f.touching = true;
      begun_.push_back(f.key);
      continue;
    }
    const btPersistentManifold& m = *f.manifold;
    const btManifoldPoint& point = Deepest(m);
    if (point.getDistance() > kTouchSlop) continue;
    f.touching = true;
    begun_.push_back(f.key);
    auto* a = static_cast<Collider*>(m.getBody0()->getUserPointer());
    auto* b = static_cast<Collider*>(m.getBody1()->getUserPointer());
    const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    events_.push_back({f.key.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b,
                       bullet::FromBt(middle), bullet::FromBt(point.m_normalWorldOnB),
                       PreStepVelocity(*a) - PreStepVelocity(*b), m.m_index1a});
  }
  // Swap removal shuffles followed_, so events are put back in the order of Bullet's manifold
  // list. Exits are appended afterwards and thus follow every enter.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& x, const Event& y) { return x.order < y.order; });
  CloseEnded();
}

void ContactTracker::CloseEnded() {
  if (ended_.empty() && begun_.empty()) return;
  std::sort(ended_.begin(), ended_.end());
  std::sort(begun_.begin(), begun_.end());
  scratch_.clear();
  // Removes one entry per ended manifold: {P, P} less {P} leaves {P}, so P goes on touching and
  // gets no exit. A rebuilt manifold loses its old entry here and regains one from begun_ in the
  // merge.
  std::set_difference(touching_.begin(), touching_.end(), ended_.begin(), ended_.end(),
                      std::back_inserter(scratch_));
  touching_.clear();
  std::merge(scratch_.begin(), scratch_.end(), begun_.begin(), begun_.end(), std::back_inserter(touching_));
  for (size_t i = 0; i < ended_.size(); ++i) {
    const PairKey& key = ended_[i];
    // Equal keys are adjacent after sorting, so a pair that lost two manifolds exits once.
    // Collision pairs have no exit event.
    if ((i > 0 && ended_[i - 1] == key) || !key.trigger) continue;
    if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
    // Found by id, since the manifold is no longer available to ask and a collider may be gone
    // too.
    Ref<Collider> a(static_cast<Collider*>(ObjectRegistry::Find(Unpack(key.a))));
    Ref<Collider> b(static_cast<Collider*>(ObjectRegistry::Find(Unpack(key.b))));
    events_.push_back({Kind::TriggerExit, a, b, Vector3(0.f), Vector3(0.f), Vector3(0.f)});
  }
  ended_.clear();
}

template <class Hook>
void ContactTracker::DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook) {
  // Contact hooks reach every component of an active object, enabled or not, so that a
  // disabled component can wake itself on a contact.
  receivers_.clear();
  // Hooks may add or remove components, so the loop runs over a snapshot of references.
  for (const auto& c : self->gameObject()->components()) receivers_.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers_) {
    // Any receiver may destroy either side: the next one sees the other collider live or not at all.
    Collider* live = other.Get();
    if (!live || !self) return;
    Component* c = ref.Get();
    // Checked for each receiver, as an earlier hook may have deactivated the object.
    if (c && c->gameObject()->activeInHierarchy()) hook(*c, *live);
  }
}

// Hooks run while events_ is being iterated, so they must not lead to another Gather.
void ContactTracker::Deliver() {
  for (const Event& e : events_) {
    // Either side may have been destroyed since Gather, or by the hooks of an earlier event.
    if (!e.a || !e.b) continue;
    switch (e.kind) {
      case Kind::CollisionEnter: {
        // Both reports are built before any hook runs, while both colliders are known to be alive.
        // Bullet's normal points from B to A, which suits A; B gets it negated, as with the
        // velocity.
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
