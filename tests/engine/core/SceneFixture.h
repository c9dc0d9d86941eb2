#pragma once
// A scene stepped at a fixed frame time, with an event recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace hs::testing {

class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  uint64_t frame() const { return scene.time().frameCount; }

  std::vector<std::string> events;  // before the scene: tear-down hooks still write here
  ScriptedInput script;             // likewise outlives the scene that reads it
  Scene scene;
};

}  // namespace hs::testing
