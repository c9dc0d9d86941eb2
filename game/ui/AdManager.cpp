#include "game/ui/AdManager.h"

#include "engine/core/Log.h"
#include "game/common/Singleton.h"
#include "game/items/MissionManager.h"
#include "game/ui/AfterPopUpManager.h"

namespace hs {

AdManager* AdManager::Instance() {
  static Ref<AdManager> cache;
  return FindSingleton(cache);
}

void AdManager::ShowRewardedVideo(RVTypeName kind, ItemBtn* button) { OnVideoSuccessEvent(kind, button); }

void AdManager::OnVideoSuccessEvent(RVTypeName kind, ItemBtn* button) {
  Log::Debug("rewarded video ", ToString(kind), " granted");
  switch (kind) {
    case RVTypeName::AfterPopUp_GaugeGet_Claim:
    case RVTypeName::AfterPopUp_GiftBox_MoreKey:
    case RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin:
    case RVTypeName::AfterPopUp_SwordComparison_MissionSkip:
      if (AfterPopUpManager* after = AfterPopUpManager::Instance()) after->WhenSuccessVideo(kind);
      break;
    case RVTypeName::Mission_SpecialLevel_Accept:
    case RVTypeName::Mission_BonusLevel_Accept:
      if (MissionManager* missions = MissionManager::Instance()) missions->WhenSuccess_MissionRVBtn();
      break;
    case RVTypeName::UnlockForThisLevel_Blade:
    case RVTypeName::UnlockForThisLevel_Ore:
    case RVTypeName::UnlockForThisLevel_BladeHandle:
      // The item lists' buttons unlock their own item.
      if (!button) Log::Warning("rewarded video ", ToString(kind), " came without its item button");
      break;
  }
}

}  // namespace hs
