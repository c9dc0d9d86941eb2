/*
 * Finds the player singleton through a function-static cache and, on Awake, stores the stage
 * manager for later use.
 */
#include "game/flow/PlayerController.h"

#include "game/common/Singleton.h"
#include "game/flow/StageManager.h"

namespace hs {

PlayerController* PlayerController::Instance() {
  static Ref<PlayerController> cache;
  return FindSingleton(cache);
}

void PlayerController::Awake() { stageManager = StageManager::Instance(); }

}  // namespace hs
