#pragma once
// The stage as a content builder (see content/common/GameBuild.h): the StageManager with the
// player's controller, the level containers, the three map styles of the forge room, a spawn point
// and a zone template per forging step, and the step plans with their camera poses, light and
// HUD page. Runs after the HUD displays (whose gauges the steps show) and the forge room.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildStage(GameBuild& build);

}  // namespace hs::content
