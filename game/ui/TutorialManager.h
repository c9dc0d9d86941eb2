#pragma once
// The hint prompts the forging steps show while the player learns a gesture. Each prompt is a
// plan with its show/hide animation; a step turns its prompt on while it waits for the gesture and
// off once it is made.
//
//   TutorialManager::Instance()->SetActiveTutorial(TutorialMent::HoldToCut, true);
//   TutorialManager::Instance()->SetOnTutorialOnlyOne(TutorialMent::None);   // every prompt off
//
// A prompt without a plan or without an animation is skipped.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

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
  Ref<Animator> tutorialWieldingAnimator;  // the wielding step's animated hand; may be absent

  TutorialPlan* GetTutorialPlan(TutorialMent ment);
  void SetActiveTutorial(TutorialMent ment, bool on);
  // Shows the given prompt and hides every other one.
  void SetOnTutorialOnlyOne(TutorialMent ment);
  // The wielding hand is shown exactly when i != -1, its state machine told "Param" = i and then
  // "Trigger".
  void SetActiveTutorialWielding(int i);

  void VisitRefs(RefVisitor& v) override { v(tutorialPlans, tutorialWieldingAnimator); }
};

}  // namespace hs
