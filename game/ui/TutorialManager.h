#pragma once
// Stand-in for the tutorial prompts until their own work lands: it remembers which prompts the
// steps asked for and shows nothing.

#include <cstdint>
#include <set>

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
  void SetOnTutorialOnlyOne(TutorialMent ment) {
    shown_.clear();
    if (ment != TutorialMent::None) shown_.insert(ment);
  }
  void SetActiveTutorial(TutorialMent ment, bool b) {
    if (b)
      shown_.insert(ment);
    else
      shown_.erase(ment);
  }
  bool IsShown(TutorialMent ment) const { return shown_.count(ment) > 0; }

 private:
  std::set<TutorialMent> shown_;
};

}  // namespace hs
