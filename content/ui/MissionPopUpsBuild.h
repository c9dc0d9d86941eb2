#pragma once
// The mission pop-ups as a content builder (see content/common/GameBuild.h): one window per level
// type under the StageSelect panel, each with the mission's finished sword from its preview camera,
// the sword's name, and its accept and deny buttons wired to the MissionManager. Special and bonus
// orders are accepted with a video. Runs after the HUD and the previews.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildMissionPopUps(GameBuild& build);

}  // namespace hs::content
