#pragma once
// The forging steps' content: the tool rig the stage copies per level and the carving step's
// cut-line material.

#include "content/common/GameBuild.h"

namespace hs::content {

// Needs the stage (BuildStage) and the catalogue's ResourceManager.
Result<void> BuildForging(GameBuild& build);

}  // namespace hs::content
