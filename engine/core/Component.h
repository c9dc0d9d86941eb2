#pragma once
// Behaviour attached to a GameObject.
//
//   class Spinner : public ComponentT<Spinner> {
//    public:
//     float speed = 90.f;
//     Ref<GameObject> target;
//     void Update() override { transform()->Rotate({0, speed * Time::deltaTime(), 0}); }
//     void VisitRefs(RefVisitor& v) override { v(target); }
//   };
//   Spinner* s = object->AddComponent<Spinner>();
//
// Hooks are no-op virtuals called by the scene in a fixed order:
//   Awake      once, when the object is first active in the hierarchy (at creation or copy)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the component's first Update
//   FixedUpdate / Update / LateUpdate   every physics step / frame, while active and enabled
//   OnDisable  when disabled, deactivated or destroyed after OnEnable
//   OnDestroy  when destroyed, if Awake ran
//   OnCollisionEnter / OnTriggerEnter / OnTriggerExit   from the physics step
// Copies are made with the copy constructor (ComponentT supplies Clone); list every Ref field and
// routine handle in VisitRefs so copies can remap them.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RequiredRefs.h"
#include "engine/core/Routine.h"

namespace hs {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;
  const std::string& name() const;

  // Disabling stops the per-frame hooks; routines keep running.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return enableCalled_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs `routine` up to its first wait inside this call. A member routine of another component
  // runs as that component's (see Routine.h). Fails with an error log (and an empty handle) when
  // the owner's object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle) const;
  void StopAllRoutines() const;
  int liveRoutineCount() const { return static_cast<int>(routineSlots_.size()); }

  virtual void VisitRefs(RefVisitor&) {}
  // The content references this component cannot work without (see RequiredRefs.h); fields that
  // may be absent and those the component takes itself at run time are not listed.
  virtual void VisitRequiredRefs(RequiredRefs&) const {}
  virtual std::unique_ptr<Component> Clone() const = 0;

  // The per-frame hooks the component's class overrides, so the frame calls only those; a class
  // that cannot tell says all of them.
  enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  virtual uint8_t frameHooks() const { return kFixedUpdateHook | kUpdateHook | kLateUpdateHook; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Whether the type overrides a contact hook: the physics world follows the contacts of objects
  // that carry such a component and of no others.
  virtual bool receivesContacts() const { return false; }

 protected:
  Component() = default;
  // A copy starts detached and not yet awake; the copy's owner attaches it.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  friend struct HierarchyCopier;
  friend class RoutinePool;

  void NotifyActivated();
  void NotifyDeactivated();
  // A component that receives contacts joined or left this one's object.
  virtual void OnContactReceiversChanged() {}
  bool CanRunRoutines() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool destroying_ = false;
  uint8_t frameHooks_ = 0;              // frameHooks(), read when the scene registers it
  int behaviourIndex_ = -1;             // slot in the scene's per-frame list
  std::vector<uint32_t> routineSlots_;  // pool slots of the routines this component owns
};

// CRTP base that gives a component its Clone and the hooks it overrides.
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  uint8_t frameHooks() const override {
    // A class derived from Derived without ComponentT of its own may override anything.
    if (typeid(*this) != typeid(Derived)) return Component::frameHooks();
    using Hook = void (Component::*)();
    return (std::is_same_v<decltype(&Derived::FixedUpdate), Hook> ? 0 : Component::kFixedUpdateHook) |
           (std::is_same_v<decltype(&Derived::Update), Hook> ? 0 : Component::kUpdateHook) |
           (std::is_same_v<decltype(&Derived::LateUpdate), Hook> ? 0 : Component::kLateUpdateHook);
  }
  bool receivesContacts() const override {
    if (typeid(*this) != typeid(Derived)) return true;  // as for the frame hooks
    if constexpr (requires {
                    &Derived::OnCollisionEnter;
                    &Derived::OnTriggerEnter;
                    &Derived::OnTriggerExit;
                  }) {
      // A hook that Derived inherits untouched names Component's own member.
      return !std::is_same_v<decltype(&Derived::OnCollisionEnter), void (Component::*)(const Collision&)> ||
             !std::is_same_v<decltype(&Derived::OnTriggerEnter), void (Component::*)(Collider&)> ||
             !std::is_same_v<decltype(&Derived::OnTriggerExit), void (Component::*)(Collider&)>;
    } else {
      return true;  // a hook out of reach from here is one the type declares itself
    }
  }
};

}  // namespace hs
