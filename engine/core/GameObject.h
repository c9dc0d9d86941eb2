#pragma once
// A named node of the scene: one Transform, a layer, an active flag and components.
//
//   GameObject* door = scene.CreateGameObject("Door", parent);
//   auto* hinge = door->AddComponent<Hinge>();
//   door->SetActive(false);   // OnDisable on its components and its children's; routines stop
//
// activeInHierarchy is activeSelf of this object and of every ancestor. Objects are created and
// owned by their Scene; destroy them with Destroy (end of frame) or DestroyImmediate.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace hs {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene* scene() const { return scene_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name);

  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Bumped whenever any object's layer changes, in every scene: systems that mirror layers look
  // again only then.
  static uint64_t layerChangeCount() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponentInternal(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponentInternal(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    return out;
  }
  // Self first, then descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Some component here overrides a contact hook (see Component::receivesContacts).
  bool HasContactReceivers() const;

 private:
  friend class Scene;
  friend class Transform;
  friend struct HierarchyCopier;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  void OnParentChanged();
  void UpdateActiveInHierarchy(bool parentActive);
  // Tells the other components that `changed`, a contact receiver, joined or left.
  void ContactReceiversChanged(const Component* changed);

  Scene* scene_;
  std::string name_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the scene places the object
  bool destroying_ = false;
  size_t sceneIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Destruction. Destroy takes effect at the end of the frame; DestroyImmediate at once. Destroying
// a GameObject destroys its children; a Transform cannot be destroyed on its own.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace hs
