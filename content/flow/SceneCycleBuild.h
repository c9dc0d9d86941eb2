#pragma once
// The scene cycle as content builders (see content/common/GameBuild.h): the main camera and light,
// the StageManager with its level containers, and the GameManager with one scene plan per scene.

#include "content/common/GameBuild.h"

namespace hs::content {

// The main camera and the directional light, posed for the first scene.
Result<void> BuildMainCamera(GameBuild& build);

// The StageManager, the GameManager with its scene plans (camera poses, light pose and the objects
// the other builders gave each scene) and the UAManager. Last in the list: the GameManager wakes
// and starts the cycle in the first frame, so everything it reaches must exist.
Result<void> BuildSceneCycle(GameBuild& build);

}  // namespace hs::content
