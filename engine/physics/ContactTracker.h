#pragma once
// Internal: turns Bullet's contact manifolds into begin and end events, and calls the component
// hooks for them once the step is over.
//
// A pair of colliders starts touching when one of its contact points comes within kTouchSlop
// (or penetrates); it stays touching while Bullet keeps any contact point for the pair, which
// gives a little hysteresis so resting bodies do not flicker. Pairs with a trigger report
// OnTriggerEnter / OnTriggerExit, solid pairs OnCollisionEnter. A pair whose collider leaves the
// world ends: its exit goes to whichever side is still alive.
//
// Only pairs where a side's object has a contact receiver (Component::receivesContacts) are
// followed, and nothing is scanned per step: while any object listens, Bullet reports each
// manifold that gains its first point or loses its last one, and a step looks only at the
// followed manifolds that do not touch yet. When an object gains its first receiver while in contact, its
// contacts within kTouchSlop count as already begun (no enter for them, an exit when they end); the others
// begin as usual.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace hs {

class Collider;
class Component;

class ContactTracker {
 public:
  static constexpr float kTouchSlop = 1e-3f;

  ContactTracker();
  ~ContactTracker();
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // Stores the collider's id and whether its object receives contacts on its Bullet object, so
  // that Bullet's reports are sorted out reading only Bullet's own (hot) memory.
  void Tag(btCollisionObject& object, ObjectId collider, bool listened);
  // Once the object is out of Bullet's world (its manifolds released).
  void Untag(btCollisionObject& object);
  // The object's receivers came or went while it is in the world.
  void SetListened(btDispatcher& dispatcher, btCollisionObject& object, bool listened);
  // Whether any of this world's objects is listened to: without one, no contact is reported.
  bool listening() const { return listened_ > 0; }

  void Gather();
  // Hooks may change the scene; an event whose colliders are gone by then is skipped, and once a
  // hook destroys either side the remaining receivers are skipped too.
  void Deliver();

 private:
  // The two collider ids, lower index first, each packed as index << 32 | generation.
  struct PairKey {
    uint64_t a, b;
    bool trigger;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const {
      return a != o.a ? a < o.a : b != o.b ? b < o.b : trigger < o.trigger;
    }
  };
  static ObjectId Unpack(uint64_t key) {
    return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
  }
  static PairKey KeyOf(const btPersistentManifold& m);
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vector3 point{0.f};
    Vector3 normalOnB{0.f};         // points from b towards a
    Vector3 relativeVelocity{0.f};  // a's minus b's, before the step
    int order = 0;                  // enters go out in Bullet's manifold order
  };
  // A manifold with contact points between colliders of which one listens.
  struct Followed {
    const btPersistentManifold* manifold;
    PairKey key;
    bool touching;
  };
  static Vector3 PreStepVelocity(const Collider& c);
  // Bullet's reports, routed to the tracker that tagged either object.
  static void Started(btPersistentManifold* const& m);
  static void Ended(btPersistentManifold* const& m);
  static ContactTracker* OwnerOf(const btPersistentManifold& m);

  void Follow(const btPersistentManifold& m, bool touching);
  // Drops followed_[index]; a touching one leaves its key in ended_ when `ends`.
  void Unfollow(size_t index, bool ends);
  bool Touching(const PairKey& key) const;
  void CloseEnded();

  // Calls hook(component, other collider) for each component on `self`'s object.
  template <class Hook>
  void DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook);

  int tag_;           // this tracker's mark on listened objects
  int listened_ = 0;  // objects carrying it
  std::vector<Followed> followed_;
  std::unordered_map<const btPersistentManifold*, size_t> index_;  // into followed_
  // One key per touching followed manifold, sorted: a pair counts as touching while it has one.
  std::vector<PairKey> touching_;
  std::vector<PairKey> ended_, begun_;  // since the last scan
  std::vector<PairKey> scratch_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace hs
