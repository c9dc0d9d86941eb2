#pragma once
// Lookup behind every manager's Instance(): the live instance of the active scene, found once and
// kept in that scene's lookup slot.
//
//   CurveManager* CurveManager::Instance() { return FindSingleton<CurveManager>(); }
//
// The slot belongs to the scene and holds a weak reference, so a manager destroyed is looked up
// again, and another scene made active answers with its own manager. With no live instance the
// lookup logs its line (none when `missingLine` is null) and returns nullptr; the caller then does
// nothing, as game logic does with bad data.

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hs {

struct SingletonLookup {
  bool includeInactive = false;
  const char* missingLine = "싱글톤 예외발생";
};

template <class T>
T* FindSingleton(const SingletonLookup& how = {}) {
  Scene* scene = Scene::Active();
  T* found = nullptr;
  if (scene) {
    Ref<Object>& slot = scene->LookupSlot(std::type_index(typeid(T)));
    if (Object* live = slot.Get()) return static_cast<T*>(live);
    found = scene->template FindObjectOfType<T>(how.includeInactive);
    if (found) slot = found;
  }
  if (!found && how.missingLine) Log::Error(how.missingLine);
  return found;
}

}  // namespace hs
