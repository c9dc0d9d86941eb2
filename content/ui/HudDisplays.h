#pragma once
// The HUD's play displays as a content builder (see content/common/GameBuild.h): the step bar, the
// level-cycle bar's slots, the carving and melting gauges and the order card (shown by their
// steps), the compliment
// pop-up and its manager, the white flash and the banner strip. Runs after the HUD and the
// catalogue (which fills the level cycle).

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildHudDisplays(GameBuild& build);

}  // namespace hs::content
