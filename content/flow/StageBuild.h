#pragma once
// The stage as a content builder (see content/common/GameBuild.h): the StageManager with the
// player's controller, the level containers, the three map styles of the forge room, a spawn point
// and a zone template per forging step, and the step plans with their camera poses, light, HUD page
// and step-bar icon. Runs after the HUD displays (whose gauges the steps show and whose step bar
// they fill) and the forge room. A step of HS_STEP_NAMES without its content stops the game.

#include <vector>

#include "content/common/GameBuild.h"
#include "game/common/StepName.h"

namespace hs::content {

struct CameraPose {
  Vector3 position;
  Vector3 euler;
};

Result<void> BuildStage(GameBuild& build);

// Refuses a list of planned steps that leaves a step out or plans one twice, naming the step.
Result<void> CheckEveryStepOnce(const std::vector<StepName>& steps);

// The capture layout's framings of a step, one for each of the step plan's own camera poses and in
// their order (the pouring step's, like its own, are offsets from the mold).
std::vector<CameraPose> StepCapturePoses(StepName step);

}  // namespace hs::content
