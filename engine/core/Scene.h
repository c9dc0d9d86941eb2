#pragma once
// The world: owns every GameObject, runs the frame, and hosts scene-wide systems.
//
// One frame, Step(dt):
//   1. time and input                    (Time, Input)
//   2. Start for newly enabled components
//   3. physics steps of fixedDeltaTime, as many as the accumulated time needs; each is
//      FixedUpdate -> systems' FixedStep (simulate, contact callbacks) -> physics-step waits
//   4. Update
//   5. routines waiting for a frame or for seconds
//   6. systems' Animate (animators pose their bones)
//   7. LateUpdate (camera follow)
//   8. systems' Render
//   9. end-of-frame destruction
//
//   Scene scene;                          // becomes the active scene
//   GameObject* o = scene.CreateGameObject("Thing");
//   for (int i = 0; i < 60; ++i) scene.Step(1.f / 60.f);

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace hs {

// A scene-wide service with hooks into the frame (physics world, renderer).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the frame's routine waits, before LateUpdate: poses written here are what
  // LateUpdate code (camera follow, look-at) sees.
  virtual void Animate(float /*dt*/) {}
  virtual void Render() {}
  // Render hooks run from the lowest order up, then in creation order: a system that hands
  // drawing to another (the canvas to the renderer) takes a lower order than it.
  virtual int renderOrder() const { return 0; }
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that static accessors (Time, Input, singletons) read: the live scene made or made
  // active last, and this one during its own Step and destruction. Null when none is live.
  static Scene* Active();
  void MakeActive();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

  void Step(float dt);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return input_; }
  RoutineScheduler& scheduler() { return scheduler_; }

  const std::vector<Transform*>& roots() const { return roots_; }
  // Bumped whenever an object is parented, unparented, reordered among its siblings or renamed,
  // so that code resolving objects by path knows when to look again.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Bumped whenever a component is added or removed.
  uint64_t componentsVersion() const { return behavioursVersion_; }
  // Bumped whenever an object's activeInHierarchy or a component's isActiveAndEnabled changes, so
  // caches of what is active (the canvas's draw order) know when to look again.
  uint64_t activationVersion() const { return activationVersion_; }
  size_t objectCount() const { return objects_.size(); }

  // First component of type T on an object active in the hierarchy, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : BehavioursOfType<T>())
      if (includeInactive || c->gameObject()->activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : BehavioursOfType<T>())
      if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
  }

  // The system of type S, created on first use with S(Scene&).
  template <class S>
  S& System() {
    for (auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return *typed;
    auto system = std::make_unique<S>(*this);
    S& added = *system;
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [&added](const auto& s) { return s->renderOrder() > added.renderOrder(); });
    systems_.insert(at, std::move(system));
    return added;
  }
  // Memo for lookups that stand for "the one live T of this scene" (the game's singletons): a slot
  // per type that lives and dies with the scene, so another scene made active finds its own.
  Ref<Object>& LookupSlot(std::type_index type) { return lookupSlots_[type]; }

  template <class S>
  S* FindSystem() const {
    for (auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend struct HierarchyCopier;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);

  GameObject* NewObject(std::string name);  // placed at the root, not yet active
  // Every live component that is a T, in creation order. The lists are kept per type and rebuilt
  // only after components come or go, so systems can look their kinds up every frame.
  template <class T>
  const std::vector<Component*>& BehavioursOfType() const {
    TypeList& list = typeLists_[std::type_index(typeid(T))];
    if (list.version != behavioursVersion_) {
      // While components are only added (a stream of new objects), only the new ones are looked at,
      // and a component's class decides the cast, so each class is cast once: the casts compare
      // type names and dominated frames that add or remove many.
      if (list.layout != behavioursLayout_) {
        list.components.clear();
        list.scanned = 0;
        list.layout = behavioursLayout_;
      }
      for (size_t i = list.scanned; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (!c) continue;
        auto [known, added] = list.classIsA.try_emplace(&typeid(*c), false);
        if (added) known->second = dynamic_cast<T*>(c) != nullptr;
        if (known->second) list.components.push_back(c);
      }
      list.scanned = behaviours_.size();
      list.version = behavioursVersion_;
    }
    return list.components;
  }
  void RegisterBehaviour(Component* c);
  void UnregisterBehaviour(Component* c);
  void QueueStart(Component* c) { pendingStart_.push_back(c); }
  void QueueDestroy(ObjectId id) { destroyQueue_.push_back(id); }
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void RunStarts();
  void UpdateHookLists();
  void FlushDestroyQueue();
  void CompactBehaviours();

  TimeState time_;
  InputState input_;
  RoutineScheduler scheduler_;
  double fixedAccumulator_ = 0.0;
  uint64_t hierarchyVersion_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> behaviours_;  // every non-Transform component, creation order
  size_t behaviourHoles_ = 0;
  uint64_t behavioursVersion_ = 1;  // bumped when a component is added or removed
  uint64_t behavioursLayout_ = 1;   // bumped when one is removed or the list is compacted
  uint64_t activationVersion_ = 1;
  struct TypeList {
    uint64_t version = 0;
    uint64_t layout = 0;
    size_t scanned = 0;  // behaviours_ looked at so far, under that layout
    std::vector<Component*> components;
    std::unordered_map<const std::type_info*, bool> classIsA;  // is a T, by concrete class
  };
  mutable std::unordered_map<std::type_index, TypeList> typeLists_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<ObjectId> destroyQueue_;
  std::unordered_map<std::type_index, Ref<Object>> lookupSlots_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;  // by render order, then creation
  std::vector<SceneSystem*> frameSystems_;             // this frame's, in that order
  // Slots in behaviours_ of the components whose class overrides each hook, made at a frame's
  // start when components came or went.
  std::vector<uint32_t> fixedUpdates_, updates_, lateUpdates_;
  uint64_t hookListsVersion_ = 0;
};

// A new object in the active scene (or under `parent`'s scene).
GameObject* NewGameObject(std::string name, Transform* parent = nullptr);

}  // namespace hs
