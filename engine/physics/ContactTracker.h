#pragma once
// Internal: turns Bullet's contact manifolds after a step into begin and end events, and calls
// the component hooks for them once the step is over.
//
// A pair of colliders starts touching when one of its contact points comes within kTouchSlop
// (or penetrates); it stays touching while Bullet keeps any contact point for the pair, which
// gives a little hysteresis so resting bodies do not flicker. Pairs with a trigger report
// OnTriggerEnter / OnTriggerExit, solid pairs OnCollisionEnter. A collider that leaves the world
// drops its pairs without events.

#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

class btDispatcher;

namespace hs {

class Collider;
class Component;
class GameObject;

class ContactTracker {
 public:
  static constexpr float kTouchSlop = 1e-3f;

  void Gather(btDispatcher& dispatcher);
  // Hooks may change the scene; an event whose colliders are gone by then is skipped.
  void Deliver();
  size_t touchingCount() const { return touching_.size(); }

 private:
  struct PairKey {
    ObjectId a, b;
    bool trigger;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const noexcept;
  };
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vector3 point{0.f};
    Vector3 normalOnB{0.f};  // points from b towards a
    Vector3 relativeVelocity{0.f};  // a's minus b's, before the step
  };
  static Vector3 PreStepVelocity(const Collider& c);

  template <class Hook> void DeliverTo(GameObject* target, Hook&& hook);

  std::vector<PairKey> touching_, next_;
  std::unordered_set<PairKey, PairHash> touchingSet_, nextSet_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace hs
