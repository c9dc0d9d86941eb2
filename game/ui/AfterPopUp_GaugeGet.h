#pragma once
// The gauge toward a rare blade: it fills by a third after every level and, once full, offers the
// blade (200 coins when every Unique blade is owned) for a video. The fill is stored as soon as it
// starts to rise; a full gauge is emptied when the next gauge pop-up is prepared.
//
//   gauge->InitializePanel(firstLockedUniqueBladeOrCoins);
//   co_await gauge->StartRoutine(gauge->PopUpRoutine());   // 0 -> 33% -> 66% -> 100%, offer

#include <cstdint>

#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/ItemData.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/SimpleUISystem.h"

namespace hs {

class AfterPopUp_GaugeGet final : public ComponentT<AfterPopUp_GaugeGet> {
 public:
  enum class PopUpStepName : int32_t {
    None = 0,
    ItemGaugeUp = 1,
    AwaitContinueBtn = 2,
    AwaitSuggestItemRVBtn = 3
  };
  enum class ExitTypeName : int32_t { None = 0, Continue = 1, Accepted = 2, Denied = 3 };
  static constexpr float kStepPerLevel = 0.3334f;

  // Content.
  Ref<SimpleUISystem> simpleUISystem;
  Ref<SimpleGaugeBar> itemGaugeBar;
  Ref<RawImage> rawImg_preview;
  Ref<Text> gaugePeroneText;

  Ref<ItemData> nowItemData;
  ExitTypeName nowExitTypeName = ExitTypeName::None;

  // The fill carried from level to level, 0..1, in the save store.
  static float AfterPopUp_GaugeGet_Perone_Local();
  static void SetAfterPopUp_GaugeGet_Perone_Local(float perone);

  void InitializePanel(ItemData* item);
  Routine PopUpRoutine();
  Routine AwaitExit();

  void OnClickedBtn_Continue();
  void OnClickedBtn_AcceptRV();
  void OnClickedBtn_NoThanks();
  void WhenSuccess_AcceptRV();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("simpleUISystem", simpleUISystem);
    r("itemGaugeBar", itemGaugeBar);
    r("rawImg_preview", rawImg_preview);
    r("gaugePeroneText", gaugePeroneText);
  }
  void VisitRefs(RefVisitor& v) override {
    v(simpleUISystem, itemGaugeBar, rawImg_preview, gaugePeroneText, nowItemData);
  }

 private:
  void ShowStep(PopUpStepName step);
  void Leave(ExitTypeName exit);
};

}  // namespace hs
