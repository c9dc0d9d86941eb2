#pragma once
// The base of the scene tests: a scene stepped at a fixed frame time, pointer input from a script,
// and the log captured. The engine's and the game's fixtures derive from it and add their objects.
//
//   class DoorTest : public testing::SceneFixture { ... };
//   TEST_F(DoorTest, OpensOnTap) {
//     TapAt({270, 480});   // pressed in the next frame, released in the one after; steps both
//     Frames(10);
//     EXPECT_TRUE(log.Contains("door open"));
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs::testing {

// Also usable without GoogleTest's fixture, as a member (the physics tests' context).
class SceneHarness {
 public:
  static constexpr float kDt = 0.02f;

  SceneHarness() { scene.input().SetSource(&script); }
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (player) player();
      scene.Step(kDt);
    }
  }
  uint64_t frame() const { return scene.time().frameCount; }
  uint64_t nextFrame() const { return frame() + 1; }

  // A tap at `at` in screen pixels (lower-left origin), the way a player's finger gives it.
  void TapAt(Vector2 at) {
    script.Tap(nextFrame(), at);
    Frames(2);
  }

  // Declared before the scene so that they outlive it: tear-down hooks still record events and log
  // lines, and the scene reads the script to the end.
  std::vector<std::string> events;
  // Called before each frame a fixture steps: a player feeding `script` (see BotPlayer.h).
  std::function<void()> player;
  ScriptedInput script;
  LogCapture log;
  Scene scene;
};

class SceneFixture : public ::testing::Test, public SceneHarness {};

}  // namespace hs::testing
