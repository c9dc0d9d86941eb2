/*
 * Looks up the scene's StageManager once at creation and keeps a reference to it.
 */
#include "game/flow/PlayerController.h"

#include "game/common/Singleton.h"
#include "game/flow/StageManager.h"

namespace hs {

PlayerController* PlayerController::Instance() { return FindSingleton<PlayerController>(); }

void PlayerController::Awake() { stageManager = StageManager::Instance(); }

}  // namespace hs
