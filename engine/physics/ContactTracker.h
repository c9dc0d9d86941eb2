#pragma once
// Internal: turns Bullet's contact manifolds after a step into begin and end events, and calls
// the component hooks for them once the step is over.
//
// A pair of colliders starts touching when one of its contact points comes within kTouchSlop
// (or penetrates); it stays touching while Bullet keeps any contact point for the pair, which
// gives a little hysteresis so resting bodies do not flicker. Pairs with a trigger report
// OnTriggerEnter / OnTriggerExit, solid pairs OnCollisionEnter. A collider that leaves the world
// drops its pairs without events.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

class btCollisionObject;
class btDispatcher;

namespace hs {

class Collider;
class Component;

class ContactTracker {
 public:
  static constexpr float kTouchSlop = 1e-3f;

  // Stores the collider's id on its Bullet object, so that scanning the manifolds reads only
  // Bullet's own (hot) memory.
  static void Tag(btCollisionObject& object, ObjectId collider);

  void Gather(btDispatcher& dispatcher);
  // Hooks may change the scene; an event whose colliders are gone by then is skipped, and once a
  // hook destroys either side the remaining receivers are skipped too.
  void Deliver();
  size_t touchingCount() const { return touching_.size(); }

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
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vector3 point{0.f};
    Vector3 normalOnB{0.f};         // points from b towards a
    Vector3 relativeVelocity{0.f};  // a's minus b's, before the step
  };
  static Vector3 PreStepVelocity(const Collider& c);

  // Calls hook(component, other collider) for each component on `self`'s object.
  template <class Hook>
  void DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook);

  // Both sorted, so that membership is a binary search and nothing allocates once warm.
  std::vector<PairKey> touching_, next_;
  // The touching pair each manifold slot held after the last scan; a zero key when none.
  std::vector<PairKey> bySlot_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace hs
