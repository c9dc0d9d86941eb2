#pragma once
// The first after-level pop-up: the sword the player made beside the mission's, a mark for each of
// blade, ore and handle, and coins by the number of matches (75 for none, else 100 a match).
//
//   comparison->InitializePanel(stage->nowSwordSet.Get(), *missions->nowMissionTarget());
//   co_await comparison->StartRoutine(comparison->PopUpRoutine());
//
// One match or more is a success and the level counts whichever button is pressed; with none the
// level counts only when the skip video is taken, otherwise the next level replays the same slot.
// The coins are paid on every exit.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ui/SimpleUISystem.h"
#include "game/items/MissionManager.h"

namespace hs {

class SwordSet;
class AfterPopUp_SwordComparison;

enum class SwordComparisonItem : int32_t { Blade = 0, Ore = 1, BladeHandle = 2 };

struct SwordComparisonData {
  SwordComparisonItem comparisonItem = SwordComparisonItem::Blade;
  bool isPassed = false;
  Ref<Image> fragmentImg;

  void InitailizeSwordComparisonData(const AfterPopUp_SwordComparison& panel) { SetPassed(panel, false); }
  void SetPassed(const AfterPopUp_SwordComparison& panel, bool passed);
  void VisitRefs(RefVisitor& v) { v(fragmentImg); }
};

class AfterPopUp_SwordComparison final : public ComponentT<AfterPopUp_SwordComparison> {
 public:
  enum class PopUpStepName : int32_t {
    None = 0,
    SwordComparison_MissionSuccess = 1,
    SwordComparison_MissionFailed = 2
  };
  enum class ExitTypeName : int32_t { None = 0, RV_Accepted = 1, NoThanks = 2 };

  // Content.
  Ref<SimpleUISystem> simpleUISystem;
  Ref<Text> rewardCoinText;
  std::shared_ptr<const Sprite> spr_passed;
  std::shared_ptr<const Sprite> spr_notPassed;
  std::vector<SwordComparisonData> swordComparisonDatas;

  Ref<SwordSet> nowSwordSet;
  MissionTarget nowMissionTarget;
  Ref<ItemData> nowItemData_coin;
  ExitTypeName nowExitTypeName = ExitTypeName::None;

  void InitializePanel(SwordSet* made, const MissionTarget& mission);
  Routine PopUpRoutine();

  int NowIdenticalCount() const;
  SwordComparisonData* GetSwordComparisonData(SwordComparisonItem item);
  // The level counts: the sword set is cleared, the play count and the slot move on, and the next
  // mission is chosen.
  void SetThisSwordClear();
  // The reward for the current marks: 75, 100, 200 or 300.
  int RewardCoinAmount() const;

  void OnClickedBtn_AcceptRV_ClaimMoreCoin();
  void OnClickedBtn_NoThanks_ClaimMoreCoin() { nowExitTypeName = ExitTypeName::NoThanks; }
  void OnClickedBtn_AcceptRV_MissionSkip();
  void OnClickedBtn_NoThanks_MissionSkip() { nowExitTypeName = ExitTypeName::NoThanks; }
  void WhenSuccess_AcceptRV_ClaimMoreCoin() { nowExitTypeName = ExitTypeName::RV_Accepted; }
  void WhenSuccess_AcceptRV_MissionSkip() { nowExitTypeName = ExitTypeName::RV_Accepted; }

  void VisitRefs(RefVisitor& v) override {
    v(simpleUISystem, rewardCoinText, swordComparisonDatas, nowSwordSet, nowMissionTarget, nowItemData_coin);
  }

 private:
  void ShowStep(PopUpStepName step);
  // The made sword as a mission target: the working sword set, whose blade is the one in play,
  // with the catalogue handle and ore chosen.
  MissionTarget MadeTarget() const;
};

}  // namespace hs
