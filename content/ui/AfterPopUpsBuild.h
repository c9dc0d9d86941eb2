#pragma once
// The after-level series as a content builder (see content/common/GameBuild.h): its four panels
// and the AfterPopUpManager. Runs after the HUD and the preview studio.
//
// Every after-level panel keeps its primary button at the same place at the bottom of the screen
// (Continue, Claim, Skip) with "No thanks" below it, so a thumb resting there walks the series.

#include "content/common/GameBuild.h"
#include "engine/math/MathTypes.h"

namespace hs::content {

// Canvas units from the centre of the 1080 x 1920 canvas.
inline constexpr Vector2 kPrimaryButtonPosition(0.f, -700.f);
inline constexpr Vector2 kNoThanksPosition(0.f, -840.f);

Result<void> BuildAfterPopUps(GameBuild& build);

}  // namespace hs::content
