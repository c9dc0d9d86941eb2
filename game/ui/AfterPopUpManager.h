#pragma once
// The series of pop-ups after every level, one panel at a time: the sword comparison, the
// level-clear reward, the gauge toward a rare blade and, on the slots that ask for it, the gift
// boxes. The scene cycle runs it in LevelClearAfter and starts the next level once it ends.
//
//   co_await after->StartRoutine(after->TotalAfterPopUpRoutine(data->LevelProgressIndex_LOCAL()));
//
// The index given is used for the whole series, although the comparison moves the stored one on.
// Each panel leaves its pop-up on its empty page; rewards come only from the panels' buttons.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ui/AfterPopUp_GaugeGet.h"
#include "game/ui/AfterPopUp_GiftBox.h"
#include "game/ui/AfterPopUp_LevelClearReward.h"
#include "game/ui/AfterPopUp_SwordComparison.h"

namespace hs {

class AfterPopUpManager final : public ComponentT<AfterPopUpManager> {
 public:
  static AfterPopUpManager* Instance();

  // Content.
  Ref<AfterPopUp_SwordComparison> afterPopUp_SwordComparison;
  Ref<AfterPopUp_LevelClearReward> afterPopUp_LevelClearReward;
  Ref<AfterPopUp_GiftBox> afterPopUp_GiftBox;
  Ref<AfterPopUp_GaugeGet> afterPopUp_GaugeGet;

  Routine TotalAfterPopUpRoutine(int levelProgressIndex);

  // The rewards the series offers for the catalogue as it stands.
  static ItemData* LevelClearRewardFor(LevelType levelType);
  static ItemData* GaugeTarget();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("afterPopUp_SwordComparison", afterPopUp_SwordComparison);
    r("afterPopUp_LevelClearReward", afterPopUp_LevelClearReward);
    r("afterPopUp_GiftBox", afterPopUp_GiftBox);
    r("afterPopUp_GaugeGet", afterPopUp_GaugeGet);
  }
  void VisitRefs(RefVisitor& v) override {
    v(afterPopUp_SwordComparison, afterPopUp_LevelClearReward, afterPopUp_GiftBox, afterPopUp_GaugeGet);
  }
};

}  // namespace hs
