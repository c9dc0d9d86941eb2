#pragma once
// The offscreen game scene played by the whole bot, for the tests that look at a step's pixels
// somewhere into a level.
//
//   class CarvingGlTest : public testing::AutoplayedGlTest {
//    protected:
//     CarvingGlTest() : AutoplayedGlTest(/*seed=*/1, /*drawing=*/true) {}
//   };
//   TEST_F(CarvingGlTest, HalfWay) { ASSERT_TRUE(PlayUntil([&] { return ...; })); Capture("half"); }

#include <functional>
#include <memory>

#include "app/bot/Autoplay.h"
#include "tests/game/forging/OffscreenGameTest.h"

namespace hs::testing {

class AutoplayedGlTest : public OffscreenGameTest {
 protected:
  using OffscreenGameTest::OffscreenGameTest;

  void SetUp() override {
    OffscreenGameTest::SetUp();
    if (IsSkipped()) return;
    bot = std::make_unique<bot::Autoplay>(script, bot::DefaultStrategies(), bot::Autoplay::Limits{});
  }
  void TearDown() override {
    bot.reset();
    OffscreenGameTest::TearDown();
  }

  // Plays until `done` holds, at most `limit` frames.
  bool PlayUntil(const std::function<bool()>& done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      bot->Think(*scene);
      scene->Step(kDt);
    }
    return done();
  }

  // For a test made with `drawing` off (software GL is slow): the frames in between are played
  // without drawing, and a capture plays a few frames drawn first, so every texture and target is
  // on the GPU and filled.
  void DrawnCapture(const char* name) {
    RenderSystem& render = scene->System<RenderSystem>();
    render.SetBackend(backend.get());
    PlayUntil([] { return false; }, 3);
    render.SetBackend(nullptr);
    Capture(name);
  }

  std::unique_ptr<bot::Autoplay> bot;
};

}  // namespace hs::testing
