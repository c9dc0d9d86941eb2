/*
 * Finds the scene's manager on demand and passes cuts on to the behaviour it holds. With no
 * behaviour set, a cut logs an error and does nothing.
 */
#include "game/forging/CuttingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs {

CuttingManager* CuttingManager::Instance() {
  // The usual cached lookup, with this manager's own line instead of the shared one.
  static Ref<CuttingManager> cache;
  // An empty or dead cached reference falls through to a new scene search.
  if (CuttingManager* live = cache.Get()) return live;
  Scene* scene = Scene::Active();
  CuttingManager* found = scene ? scene->FindObjectOfType<CuttingManager>() : nullptr;
  // A failed search is not cached, so the next call searches again and logs again.
  if (!found) {
    Log::Error("?????? ????????");
    return nullptr;
  }
  cache = found;
  return found;
}

SwipeCutter* CuttingManager::Behaviour() const {
  SwipeCutter* behaviour = mouseBehaviour.Get();
  if (!behaviour) Log::Error("CuttingManager: no cutting behaviour is set; nothing is cut");
  return behaviour;
}

void CuttingManager::Cut(CuttableTarget* target, const Vector3& start, const Vector3& end) {
  if (SwipeCutter* behaviour = Behaviour()) behaviour->Cut(target, start, end);
}

void CuttingManager::Cut(const Vector3& start, const Vector3& end) {
  if (SwipeCutter* behaviour = Behaviour()) behaviour->Cut(start, end);
}

}  // namespace hs
