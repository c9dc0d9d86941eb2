#pragma once
// The player bot at the controls of a test scene, for tests that play whole levels: before every
// frame the fixture steps, the bot looks at the screen and moves its finger through the fixture's
// pointer script. Tests that use it link hs::bot.
//
//   testing::BotPlayer bot(*this);   // in a SceneFixture test; plays from the next frame on
//   ASSERT_TRUE(RunUntil(SceneName::LevelClear));

#include "app/bot/Autoplay.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

class BotPlayer {
 public:
  explicit BotPlayer(SceneHarness& harness)
      : harness_(harness), autoplay_(harness.script, bot::DefaultStrategies(), {}) {
    harness_.player = [this] { autoplay_.Think(harness_.scene); };
  }
  ~BotPlayer() { harness_.player = nullptr; }
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

 private:
  SceneHarness& harness_;
  bot::Autoplay autoplay_;
};

}  // namespace hs::testing
