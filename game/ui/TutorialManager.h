#pragma once
// The hint prompts the forging steps show while the player learns a gesture (hold to cut, drag to
// sort, ...), and the animated hand of the wielding step.
//
//   TutorialManager::Instance()->SetActiveTutorial(TutorialMent::HoldToCut, true);   // pops in
//   TutorialManager::Instance()->SetOnTutorialOnlyOne(TutorialMent::None);          // hides all
//   TutorialManager::Instance()->SetActiveTutorialWielding(0);                      // hand swerves
//
// A prompt is shown exactly as long as its SimpleAnim is on; a prompt without a plan or without an
// animation is skipped.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace hs {

class Animator;
class SimpleAnim;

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

template <>
struct EnumNames<TutorialMent> {
  static constexpr std::pair<TutorialMent, const char*> table[] = {
      {TutorialMent::None, "None"},
      {TutorialMent::HoldToCut, "HoldToCut"},
      {TutorialMent::DragToSort, "DragToSort"},
      {TutorialMent::HoldToMelt, "HoldToMelt"},
      {TutorialMent::SwipeToPour, "SwipeToPour"},
      {TutorialMent::SwerveToSmooth, "SwerveToSmooth"},
      {TutorialMent::ChooseYourHandle, "ChooseYourHandle"},
      {TutorialMent::SwipeToCut, "SwipeToCut"},
      {TutorialMent::MeltingHoldInGreen, "MeltingHoldInGreen"},
      {TutorialMent::DragToSortFinger, "DragToSortFinger"},
      {TutorialMent::SwerveToCut, "SwerveToCut"},
      {TutorialMent::ChooseYourBladeMent, "ChooseYourBladeMent"},
      {TutorialMent::ChooseYourBladeFinger1, "ChooseYourBladeFinger1"},
      {TutorialMent::ChooseYourBladeFinger2, "ChooseYourBladeFinger2"},
      {TutorialMent::HoldToDip, "HoldToDip"}};
};

struct TutorialPlan {
  TutorialMent tutorialMent = TutorialMent::None;
  Ref<SimpleAnim> tutorialAnim;  // may be absent

  void VisitRefs(RefVisitor& v) { v(tutorialAnim); }
};

class TutorialManager final : public ComponentT<TutorialManager> {
 public:
  static TutorialManager* Instance();

  // Content.
  std::vector<TutorialPlan> tutorialPlans;
  Ref<Animator> tutorialWieldingAnimator;  // its parameters: int "Param", trigger "Trigger"

  TutorialPlan* GetTutorialPlan(TutorialMent ment);
  void SetActiveTutorial(TutorialMent ment, bool b);
  // Shows that prompt and hides every other; None hides them all.
  void SetOnTutorialOnlyOne(TutorialMent ment);
  // -1 hides the hand; any other value is the motion it plays.
  void SetActiveTutorialWielding(int i);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("tutorialWieldingAnimator", tutorialWieldingAnimator);
  }
  void VisitRefs(RefVisitor& v) override { v(tutorialPlans, tutorialWieldingAnimator); }
};

}  // namespace hs
