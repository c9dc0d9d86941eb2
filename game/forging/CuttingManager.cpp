/*
 * Passes both forms of Cut on to the behaviour in mouseBehaviour, which is looked up again for
 * each call.
 */
#include "game/forging/CuttingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {

CuttingManager* CuttingManager::Instance() {
  return FindSingleton<CuttingManager>({.missingLine = "?????? ????????"});
}

// Logs an error and returns null when none is set; both Cut overloads then do nothing, so each
// attempted cut logs once.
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
