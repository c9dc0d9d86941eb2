/*
 * Hands a successful rewarded video on to whatever gives its reward. ShowRewardedVideo and
 * ShowMissionVideo both end in OnVideoSuccessEvent, which counts the success and then takes one of
 * three paths: the asking button, the mission manager or the listeners stored for that kind.
 */
#include "game/ui/AdManager.h"

#include "engine/core/Log.h"
#include "game/common/Singleton.h"
#include "game/items/MissionManager.h"
#include "game/ui/ItemBtn.h"

namespace hs {

AdManager* AdManager::Instance() { return FindSingleton<AdManager>(); }

void AdManager::ShowRewardedVideo(RVTypeName kind, ItemBtn* button) {
  Log::Debug("rewarded video ", ToString(kind), " granted at once");
  OnVideoSuccessEvent(kind, button);
}

void AdManager::OnVideoSuccessEvent(RVTypeName kind, ItemBtn* button) {
  // Counted before dispatch, so a handler that reads SuccessCount already sees this video, and it
  // counts even when no receiver is found.
  ++successCounts_[Slot(kind)];
  switch (kind) {
    case RVTypeName::UnlockForThisLevel_Blade:
    case RVTypeName::UnlockForThisLevel_Ore:
    case RVTypeName::UnlockForThisLevel_BladeHandle:
      if (button)
        button->WhenSuccessRVBtn();
      else
        Log::Error("rewarded video ", ToString(kind), " succeeded with no button to unlock");
      return;
    case RVTypeName::Mission_SpecialLevel_Accept:
    case RVTypeName::Mission_BonusLevel_Accept:
      if (MissionManager* missions = MissionManager::Instance()) missions->WhenSuccess_MissionRVBtn();
      return;
    case RVTypeName::AfterPopUp_GaugeGet_Claim:
    case RVTypeName::AfterPopUp_GiftBox_MoreKey:
    case RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin:
    case RVTypeName::AfterPopUp_SwordComparison_MissionSkip: break;
  }
  // Only the after-level kinds get here, since the others have returned.
  const CanvasEvent& event = successEvents_[Slot(kind)];
  if (event.empty())
    Log::Error("rewarded video ", ToString(kind), " succeeded but nothing takes its reward");
  else
    event.Invoke();
}

// Any level type other than SpecialStage is reported as the bonus-level kind.
void AdManager::ShowMissionVideo(LevelType levelType) {
  ShowRewardedVideo(levelType == LevelType::SpecialStage ? RVTypeName::Mission_SpecialLevel_Accept
                                                         : RVTypeName::Mission_BonusLevel_Accept,
                    nullptr);
}

}  // namespace hs
