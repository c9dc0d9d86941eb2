#include "game/ui/AfterPopUpManager.h"

#include "engine/core/Log.h"
#include "game/common/Singleton.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"

namespace hs {

AfterPopUpManager* AfterPopUpManager::Instance() {
  static Ref<AfterPopUpManager> cache;
  return FindSingleton(cache);
}

Routine AfterPopUpManager::TotalAfterPopUpRoutine(int levelProgressIndex) {
  Log::Debug("after-level pop-ups for slot ", levelProgressIndex);
  co_await WaitSeconds(popUpSeconds);
  if (DataController* data = DataController::Instance()) {
    data->SetStagePlayCount_LOCAL(data->StagePlayCount_LOCAL() + 1);
    data->SetLevelProgressIndex_LOCAL(levelProgressIndex + 1);
  }
  if (MissionManager* missions = MissionManager::Instance()) missions->ReselectMissionByLevelProgressIndex();
}

}  // namespace hs
