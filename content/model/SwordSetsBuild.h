#pragma once
// The sword-set and handle templates of the catalogue, as a content builder (see
// content/common/GameBuild.h): built from the models and the stored bake
// (content/baked/sword-sets.json). Needs the catalogue and the layer registry; a missing or stale
// bake is this builder's error.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildSwordSets(GameBuild& build);

}  // namespace hs::content
