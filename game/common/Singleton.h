#pragma once
// Lookup behind every manager's Instance(): the live instance is found once and cached.
//
//   CurveManager* CurveManager::Instance() {
//     static Ref<CurveManager> cache;
//     return FindSingleton(cache);
//   }
//
// The cache is a weak reference, so a manager destroyed with its scene is looked up again in the
// next one. With no live instance the lookup logs an error and returns nullptr; the caller then
// does nothing, as game logic does with bad data.

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hs {

template <class T>
T* FindSingleton(Ref<T>& cache) {
  if (T* live = cache.Get()) return live;
  Scene* scene = Scene::Active();
  T* found = scene ? scene->template FindObjectOfType<T>() : nullptr;
  if (!found) {
    Log::Error("싱글톤 예외발생");
    return nullptr;
  }
  cache = found;
  return found;
}

}  // namespace hs
