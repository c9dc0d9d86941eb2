#pragma once
// The rewarded-video broker every offer button goes through. No video is played: every request is
// granted at once and reported through OnVideoSuccessEvent, which runs the kind's success action.
// A real video service would sit behind IsRewardedReady and ShowRewardedVideo; callers rely only
// on IsRewardedReady being polled every frame and on a granted video reaching OnVideoSuccessEvent
// with the requested kind and button (nothing is reported for a video that is not granted).
//
//   AdManager::Instance()->ShowRewardedVideo(RVTypeName::UnlockForThisLevel_Ore, this);  // an ItemBtn
//   ads->OnVideoSuccess(RVTypeName::AfterPopUp_GaugeGet_Claim)
//       .AddListener(gaugePanel, &AfterPopUp_GaugeGet::WhenSuccess_AcceptRV);   // content wiring
//
// Success actions: the item-unlock kinds call the given button's WhenSuccessRVBtn; the mission
// kinds call MissionManager::WhenSuccess_MissionRVBtn; the after-level kinds invoke the listeners
// their panels registered with OnVideoSuccess (a kind nobody registered for is an error line).

#include <array>

#include "engine/canvas/CanvasEvent.h"
#include "engine/core/Component.h"
#include "game/items/MissionVideos.h"
#include "game/ui/RVTypeName.h"

namespace hs {

class ItemBtn;

class AdManager final : public ComponentT<AdManager, MissionVideos> {
 public:
  static AdManager* Instance();

  // Called once at start; there is nothing to set up.
  void InitializeAdManager() {}
  // Always true: there is no video to load.
  bool IsRewardedReady() const { return true; }
  // Grants the video at once. `button` is the asking ItemBtn for the item-unlock kinds, else null.
  void ShowRewardedVideo(RVTypeName kind, ItemBtn* button);
  // Runs the kind's success action; the after-level panels' accept buttons call it directly.
  void OnVideoSuccessEvent(RVTypeName kind, ItemBtn* button);
  // Mission_SpecialLevel_Accept or Mission_BonusLevel_Accept, with no button.
  void ShowMissionVideo(LevelType levelType) override;

  // The listeners of an after-level kind's success.
  CanvasEvent& OnVideoSuccess(RVTypeName kind) { return successEvents_[Slot(kind)]; }

  // Videos of this kind granted so far, whoever asked (what a run's offers add up to).
  int SuccessCount(RVTypeName kind) const { return successCounts_[Slot(kind)]; }

  void VisitRefs(RefVisitor& v) override {
    for (CanvasEvent& event : successEvents_) v(event);
  }

 private:
  static constexpr size_t kKindCount = 9;
  static size_t Slot(RVTypeName kind) { return static_cast<size_t>(kind) % kKindCount; }

  std::array<CanvasEvent, kKindCount> successEvents_;
  std::array<int, kKindCount> successCounts_{};
};

}  // namespace hs
