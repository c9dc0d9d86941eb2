/*
 * Forwards camera and tutorial requests to their owners, dropping them when the stage or the
 * tutorial manager is missing, so step zones need no checks.
 */
#include "game/forging/ForgingHelpers.h"

#include "game/model/LevelStage.h"

namespace hs {

void SetStepCamera(LevelStage* stage, StepName step, int index) {
  if (stage) stage->SetStepCameraIndex(step, index);
}

void SetTutorial(TutorialMent ment, bool on) {
  if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->SetActiveTutorial(ment, on);
}

void SetTutorialWielding(int index) {
  if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->SetActiveTutorialWielding(index);
}

}  // namespace hs
