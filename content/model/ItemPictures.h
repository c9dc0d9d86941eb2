#pragma once
// The items' pictures (ItemData::repSpr) for rewards and buttons, drawn in code from the catalogue:
// a sword set as its blade's own outline with a guard and grip, a handle as its grip and guard in
// its colours, an ore as a faceted gem, the coin as a small gold coin. Runs after the sword-set
// templates; items that already carry a picture keep it.

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildItemPictures(GameBuild& build);

}  // namespace hs::content
