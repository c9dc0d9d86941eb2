#include "game/flow/StageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {

StageManager* StageManager::Instance() {
  static Ref<StageManager> cache;
  return FindSingleton(cache);
}

void StageManager::ConsistMap() {
  Log::Debug("ConsistMap: level map built");
  NewGameObject("Level Map", stageEnv.Get());
}

Routine StageManager::TotalStepRoutine() {
  co_await WaitSeconds(stepSeconds);
  Log::Debug("TotalStepRoutine: level done");
}

}  // namespace hs
