#pragma once
// The particle manager and its effect plans as a content builder (see content/common/GameBuild.h).
// Effect templates wait inactive under the templates root; copies play where they are put.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildParticles(GameBuild& build);

}  // namespace hs::content
