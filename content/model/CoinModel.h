#pragma once
// Gives the catalogue's coin item its model: a low-poly gold coin with a raised face, which the
// pop-ups' preview camera shows for a coin prize (the item had no model, and the preview stayed
// empty).

#include "content/common/GameBuild.h"

namespace hs::content {

// As a content builder (see content/common/GameBuild.h); needs the catalogue.
Result<void> BuildCoinModel(GameBuild& build);

}  // namespace hs::content
