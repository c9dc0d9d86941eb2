#pragma once
// The game scene built from the source tree's content, for tests that play the whole game.

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "tests/support/ContentDir.h"

namespace hs::testing {

// Fails the running test when the shipped content does not build.
inline GameSceneHandles BuildTestGameScene(Scene& scene) {
  Result<GameSceneHandles> built = BuildGameScene(scene, TestContentDir());
  if (!built) {
    ADD_FAILURE() << built.error();
    return {};
  }
  return *built;
}

}  // namespace hs::testing
