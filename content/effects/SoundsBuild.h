#pragma once
// The SoundManager with the game's synthesised sounds, as a content builder (see
// content/common/GameBuild.h).

#include "content/common/GameBuild.h"

namespace hs::content {

Result<void> BuildSounds(GameBuild& build);

}  // namespace hs::content
