#pragma once
// The settings panel as a content builder (see content/common/GameBuild.h): a cog on the StageSelect
// screen opens a card with the sound and vibration toggles, the privacy entry and the accessibility
// entry (its own card: ore shapes, calm motion, tap pulse, text size); the backdrop or the close
// button shuts it. Runs after the HUD.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildSettings(GameBuild& build);

}  // namespace hs::content
