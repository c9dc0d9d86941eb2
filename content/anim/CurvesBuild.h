#pragma once
// The named curves, as a content builder (see content/common/GameBuild.h).

#include "content/common/GameBuild.h"

namespace hs::content {

// The CurveManager with the standard curve shapes; first in the list, since tweens name curves.
Result<void> BuildCurves(GameBuild& build);

}  // namespace hs::content
