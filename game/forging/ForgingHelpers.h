#pragma once
// Small pieces the step zones share: the camera pose of a step's plan, the tutorial prompts, and
// (from BoundaryExcess.h) the test that keeps a dragged thing within a rectangle on the table.
//
//   SetStepCamera(stage, StepName::Sorting, 1);
//   SetTutorial(TutorialMent::DragToSort, true);

#include "game/common/StepName.h"
#include "game/forging/BoundaryExcess.h"
#include "game/ui/TutorialManager.h"

namespace hs {

class LevelStage;

// The plan of `step` shows its camera pose `index` (none for a missing plan).
void SetStepCamera(LevelStage* stage, StepName step, int index);
void SetTutorial(TutorialMent ment, bool on);
// The wielding hand's state (-1 hides it), as TutorialManager::SetActiveTutorialWielding.
void SetTutorialWielding(int index);

}  // namespace hs
