#pragma once
// The stage as a content builder (see content/common/GameBuild.h): the StageManager with the
// player's controller, the level containers, the three map styles of the forge room, a spawn point
// and a zone template per forging step, and the step plans with their camera poses, light and
// HUD page. Runs after the HUD displays (whose gauges the steps show) and the forge room.

#include <vector>

#include "content/common/GameBuild.h"
#include "game/common/StepName.h"

namespace hs::content {

struct CameraPose {
  Vector3 position;
  Vector3 euler;
};

Result<void> BuildStage(GameBuild& build);

// The capture layout's framings of a step, one for each of the step plan's own camera poses and in
// their order (the pouring step's, like its own, are offsets from the mold).
std::vector<CameraPose> StepCapturePoses(StepName step);

}  // namespace hs::content
