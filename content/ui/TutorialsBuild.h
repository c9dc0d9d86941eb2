#pragma once
// The tutorial prompts as a content builder (see content/common/GameBuild.h): one hint per
// TutorialMent in the lower part of the screen, a gold word over a dark ribbon with the gesture's
// icon, popping in and bobbing while shown; and the wielding step's animated hand, whose state
// machine swerves it across the screen ("Param" 0) or taps ("Param" 1) on "Trigger". Runs after
// the HUD.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildTutorials(GameBuild& build);

}  // namespace hs::content
