#pragma once
// The rewarded-video broker every offer button goes through. No video is played: every request is
// granted in the same call, and the success action of its kind runs at once.
//
//   if (AdManager::Instance()->IsRewardedReady())
//     AdManager::Instance()->ShowRewardedVideo(RVTypeName::Mission_BonusLevel_Accept, nullptr);
//
// A real video service would sit behind IsRewardedReady and ShowRewardedVideo; callers rely only on
// IsRewardedReady being polled every frame and on a granted video being reported through
// OnVideoSuccessEvent with the kind and button that asked for it.

#include "engine/core/Component.h"
#include "game/ui/RVTypeName.h"

namespace hs {

class ItemBtn;

class AdManager final : public ComponentT<AdManager> {
 public:
  static AdManager* Instance();

  void InitializeAdManager() {}
  bool IsRewardedReady() const { return true; }
  void ShowRewardedVideo(RVTypeName kind, ItemBtn* button);
  // The button is read only for the item-unlock kinds.
  void OnVideoSuccessEvent(RVTypeName kind, ItemBtn* button);
};

}  // namespace hs
