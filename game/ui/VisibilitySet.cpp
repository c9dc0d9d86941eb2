/*
 * Keeps a list of objects without nulls or duplicates, in the order first registered, and switches
 * each of them by whether a given list holds it.
 */
#include "game/ui/VisibilitySet.h"

#include <algorithm>

#include "game/anim/StaticMethod.h"

namespace hs {

void VisibilitySet::Register(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& object : list) {
    if (!object) continue;
    if (std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
  }
}

// Objects in the list that were not registered stay untouched.
void VisibilitySet::Show(const std::vector<Ref<GameObject>>& list) const {
  for (const Ref<GameObject>& object : objects_) {
    GameObject* target = object.Get();
    if (!target) continue;
    const bool listed = std::find(list.begin(), list.end(), object) != list.end();
    StaticMethod::CustomSetActive(target, listed);
  }
}

}  // namespace hs
