#pragma once
// The sword-set and handle templates of the catalogue, as a content builder (see
// content/common/GameBuild.h): each sword set's models and pieces are built from its design and
// the stored bake (content/baked/sword-sets.bin) when it is first shown or copied. Needs the
// catalogue and the layer registry; a missing, damaged or stale bake is this builder's error.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildSwordSets(GameBuild& build);

}  // namespace hs::content
