#pragma once
// The level-clear reward: a new blade after a standard level while Normal blades remain locked,
// 500 coins otherwise. The reward is granted by the Continue button.
//
//   reward->InitializePanel(firstLockedNormalBladeOrNull);
//   co_await reward->StartRoutine(reward->PopUpRoutine());

#include <cstdint>

#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/ItemData.h"
#include "game/ui/SimpleUISystem.h"

namespace hs {

class AfterPopUp_LevelClearReward final : public ComponentT<AfterPopUp_LevelClearReward> {
 public:
  enum class PopUpStepName : int32_t { None = 0, UnlockNewBlade = 1 };
  enum class ExitTypeName : int32_t { None = 0, Continue = 1 };
  static constexpr int kCoinReward = 500;

  // Content.
  Ref<SimpleUISystem> simpleUISystem;
  Ref<RawImage> rawImg_levelClear;
  Ref<Text> rewardTopDescText;

  ExitTypeName nowExitTypeName = ExitTypeName::None;
  Ref<ItemData> nowItemData_swordSet;  // a sword set, or the coin item

  // A sword set, or null for the coin reward.
  void InitializePanel(ItemData* swordSet);
  Routine PopUpRoutine();
  Routine AwaitExit();
  void OnClickedBtn_Continue();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("simpleUISystem", simpleUISystem);
    r("rawImg_levelClear", rawImg_levelClear);
    r("rewardTopDescText", rewardTopDescText);
  }
  void VisitRefs(RefVisitor& v) override {
    v(simpleUISystem, rawImg_levelClear, rewardTopDescText, nowItemData_swordSet);
  }
};

}  // namespace hs
