#pragma once
// Stand-in for the tutorial prompts until their own work lands: it remembers the prompt last shown
// and shows nothing.

#include <cstdint>

#include "engine/core/Component.h"

namespace hs {

enum class TutorialMent : int32_t {
  None = 0,
  HoldToCut = 1,
  DragToSort = 2,
  HoldToMelt = 3,
  SwipeToPour = 4,
  SwerveToSmooth = 5,
  ChooseYourHandle = 6,
  SwipeToCut = 7,
  MeltingHoldInGreen = 8,
  DragToSortFinger = 9,
  SwerveToCut = 10,
  ChooseYourBladeMent = 11,
  ChooseYourBladeFinger1 = 12,
  ChooseYourBladeFinger2 = 13,
  HoldToDip = 14,
};

class TutorialManager final : public ComponentT<TutorialManager> {
 public:
  static TutorialManager* Instance();
  void SetOnTutorialOnlyOne(TutorialMent ment) { shown_ = ment; }
  void SetActiveTutorial(TutorialMent ment, bool b) {
    if (b)
      shown_ = ment;
    else if (shown_ == ment)
      shown_ = TutorialMent::None;
  }
  TutorialMent shown() const { return shown_; }

 private:
  TutorialMent shown_ = TutorialMent::None;
};

}  // namespace hs
