#pragma once
// The order card in the HUD's top-left corner, shown by the steps whose lists choose the sword's
// parts. Part of the HUD displays' builder (HudDisplays.h): it runs after the HUD and before the
// stage, which gives each step plan the objects the builders listed for its step.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildOrderCard(GameBuild& build);

}  // namespace hs::content
