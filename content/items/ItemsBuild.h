#pragma once
// The item managers and the catalogue, as content builders (see content/common/GameBuild.h).

#include "content/common/GameBuild.h"

namespace hs::content {

// The DataController and the MissionManager, which the HUD's pop-up buttons call.
Result<void> BuildItemManagers(GameBuild& build);

// The ResourceManager filled from data/catalogue.json, and the level cycle from data/levels.json
// put on the HUD's level-progress bar. Needs the bar; a bad file is this builder's error.
Result<void> BuildItemCatalogue(GameBuild& build);

}  // namespace hs::content
