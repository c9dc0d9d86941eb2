#pragma once
// Deep copies of object hierarchies.
//
// Instantiate copies `original` with all its descendants and components (through each
// component's copy constructor). Every reference inside the copy that pointed into the original
// hierarchy is remapped to the matching object of the copy; references to anything outside stay
// as they were; routine handles start empty. The copy keeps the original's local pose, layer and
// active flags, is placed under `parent` (or at the root), and gets Awake / OnEnable once it is
// complete, if it is active in the hierarchy. `parent` may be the original itself or lie inside
// it: the copy is of the hierarchy as it was before the copy joined it.
//
//   GameObject* bowl = Instantiate(bowlTemplate, stageEnv);

#include "engine/core/GameObject.h"

namespace hs {

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original->gameObject(), parent);
  const auto& from = original->gameObject()->components();
  const auto& to = copy->components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == original) return static_cast<T*>(to[i].get());
  return nullptr;
}

}  // namespace hs
