#pragma once
// The HUD canvas as a content builder (see content/common/GameBuild.h): the UIManager and the
// after-level, tutorial and advert managers, the level and coin labels, one panel per scene (the
// mission pop-ups live in StageSelect's), the level-progress bar and the black panel over
// everything.

#include "content/common/GameBuild.h"

namespace hs::content {

// Wires the labels and the black panel into the UIManager and the pop-ups' buttons to the
// MissionManager (made before, by the item builders); makes `build.levelProgressBar`.
Result<void> BuildHud(GameBuild& build);

}  // namespace hs::content
