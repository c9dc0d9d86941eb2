#pragma once
// The HUD canvas as a content builder (see content/common/GameBuild.h): the UIManager and the
// advert broker, the level and coin labels, one panel per scene (the mission pop-ups join
// StageSelect's later), the level-progress bar and the black panel over everything.

#include "content/common/GameBuild.h"

namespace hs::content {

// Wires the labels and the black panel into the UIManager; makes `build.levelProgressBar` and
// `build.stageSelectPanel`. Needs the MissionManager (made before, by the item builders).
Result<void> BuildHud(GameBuild& build);

}  // namespace hs::content
