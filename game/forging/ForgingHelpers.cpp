/*
 * Shortcuts for the step zones that look their target up on every call and do nothing when it is
 * absent.
 */
#include "game/forging/ForgingHelpers.h"

#include "game/flow/StageManager.h"

namespace hs {

void SetStepCamera(StageManager* stage, StepName step, int index) {
  if (StepPlan* plan = stage ? stage->GetStepPlan(step) : nullptr) plan->nowCameraIndex = index;
}

void SetTutorial(TutorialMent ment, bool on) {
  if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->SetActiveTutorial(ment, on);
}

}  // namespace hs
