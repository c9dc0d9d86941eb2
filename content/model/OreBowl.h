#pragma once
// The ore bowl: a low-poly crucible with the molten surface inside, kept as the stage's template
// (the stage copies it for every level).

#include "content/common/GameBuild.h"

namespace hs::content {

// The bowl template on the stage; needs the stage.
Result<void> BuildOreBowl(GameBuild& build);

}  // namespace hs::content
