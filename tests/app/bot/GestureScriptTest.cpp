// The gesture file: what it refuses (naming file and line), and how its lines become the finger's
// events frame by frame, with no game behind it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/bot/Finger.h"
#include "app/bot/GestureScript.h"
#include "app/bot/GestureStrategy.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace hs {
namespace {

// Gesture playback is checked in two separate halves. Text goes through a real file into
// LoadGestureScript, which must group it by step or refuse it with file and line. Hand-built line
// lists go through GestureStrategy and Finger into a ScriptedInput, whose events are polled frame
// by frame. This fixture serves the first half and gives each test a fresh directory, removed with
// its contents afterwards.
class GestureFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Each call overwrites the same file, so a path from an earlier call reads the latest text. The
  // temporary stream closes at the end of its statement, so the text is on disk before the path is
  // returned.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = dir / "test.gestures";
    std::ofstream(file) << text;
    return file;
  }
  // The process id keeps test processes running side by side from deleting each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hs-gestures-" + std::to_string(getpid()));
};

TEST_F(GestureFileTest, ReadsEachStepsLinesInOrder) {
  // The two steps' lines alternate, with a comment, an empty line and a line of spaces among them:
  // the loader must skip those three and still collect two lines under each step.
  const Result<bot::GestureScript> script = bot::LoadGestureScript(
      Write("# a swipe, then a hold\n\nWielding 0 press 0.1 0.5\nCarving 0 press 0.5 0.5\n"
            "Wielding 0.4 release 0.9 0.5\n   \nCarving 30 release 0.5 0.5\n"));
  ASSERT_TRUE(script) << script.error();
  ASSERT_EQ(script->size(), 2u);
  const std::vector<bot::GestureLine>& swipe = script->at(StepName::Wielding);
  ASSERT_EQ(swipe.size(), 2u);
  EXPECT_EQ(swipe[1].action, bot::GestureLine::Action::Release);
  EXPECT_FLOAT_EQ(swipe[1].seconds, 0.4f);
  EXPECT_EQ(swipe[1].at, Vector2(0.9f, 0.5f));
  EXPECT_EQ(script->at(StepName::Carving).size(), 2u);
}

TEST_F(GestureFileTest, RefusesABadLineNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* error;  // after "<file>:"
  };
  // Times are compared within one step only: in the time-order case Melting at 0 may follow
  // Carving at 2, and only Carving at 1 is refused. Comment lines count towards the line number,
  // and a file without any step gets an error without one.
  const Case cases[] = {
      {"Carving 0 press 0.5\n", "1: expected STEP SECONDS press|move|release X Y"},
      {"Carving 0 press 0.5 0.5 extra\n", "1: expected STEP SECONDS"},
      {"Carving soon press 0.5 0.5\n", "1: expected STEP SECONDS"},
      {"# fine\nCarvng 0 press 0.5 0.5\n", "2: unknown step \"Carvng\""},
      {"Carving 0 tap 0.5 0.5\n", "1: unknown action \"tap\" (press, move or release)"},
      {"Carving -1 press 0.5 0.5\n", "1: the time must be 0 or more seconds"},
      {"Carving 0 press 1.5 0.5\n", "1: x and y are fractions of the window, from 0 to 1"},
      {"Carving 0 press 0.5 -0.1\n", "1: x and y are fractions of the window"},
      {"Carving 2 press 0.5 0.5\nMelting 0 press 0.5 0.5\nCarving 1 release 0.5 0.5\n",
       "3: the time goes back: Carving's lines must be in time order"},
      {"# nothing\n\n", " the gesture file names no step"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = Write(c.text);
    const Result<bot::GestureScript> script = bot::LoadGestureScript(file);
    ASSERT_FALSE(script) << c.text;
    // Finding the text at position 0 makes this a prefix match, so a case may give just the start
    // of its message.
    EXPECT_EQ(script.error().rfind(file.string() + ":" + c.error, 0), 0u)
        << c.text << " -> " << script.error();
  }
  // A missing file and a directory in the file's place must both come back as failed results.
  EXPECT_FALSE(bot::LoadGestureScript(dir / "missing.gestures"));
  EXPECT_FALSE(bot::LoadGestureScript(dir));
}

// The finger's events, polled frame by frame from the strategy's script.
class GesturePlayTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;
  void SetUp() override { Screen::SetSize(200, 100); }
  // Plays `frames` frames and returns each frame's events.
  std::vector<std::vector<InputEvent>> Play(bot::GestureStrategy& strategy, int frames) {
    // Begin runs on every call, so a second Play on the same strategy starts a new round.
    strategy.Begin();
    std::vector<std::vector<InputEvent>> out;
    for (int i = 0; i < frames; ++i) {
      // Events are filed under the frame about to run, so the finger and the poll below must use
      // this same number, taken before Step advances the count.
      const uint64_t next = scene.time().frameCount + 1;
      finger.SetFrame(next);
      bot::BotContext context{scene, finger};
      strategy.Play(context);
      scene.Step(kDt);
      // A frame without events still gets its empty entry, so an index in the result is the
      // frame's number.
      out.emplace_back();
      fingerScript.Poll(next, out.back());
    }
    return out;
  }
  // Must stay declared before the finger, which is constructed from it.
  ScriptedInput fingerScript;
  bot::Finger finger{fingerScript};
  Scene scene;
};

TEST_F(GesturePlayTest, ASwipeSlidesEvenlyFromPressToReleaseInScreenPixels) {
  using A = bot::GestureLine::Action;
  // On the 200 by 100 screen the press falls in frame 0 and the release at 0.4 s in frame 4. The
  // three frames between move x to 50, 100 and 150, a quarter of the width each.
  bot::GestureStrategy swipe({{0.f, A::Press, {0.f, 0.25f}}, {0.4f, A::Release, {1.f, 0.25f}}});
  scene.Step(kDt);  // the frame time the strategy's clock reads
  const auto frames = Play(swipe, 5);
  // A press or a release brings the pointer to its point first.
  ASSERT_FALSE(frames[0].empty());
  EXPECT_EQ(frames[0].back().kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(frames[0].back().position, Vector2(0.f, 75.f));  // a quarter down from the top of 100 px
  for (int i = 1; i < 4; ++i) {
    ASSERT_EQ(frames[i].size(), 1u) << i;
    EXPECT_EQ(frames[i][0].kind, InputEvent::Kind::PointerMove);
    EXPECT_NEAR(frames[i][0].position.x, 50.f * static_cast<float>(i), 0.01f) << i;
    EXPECT_FLOAT_EQ(frames[i][0].position.y, 75.f);
  }
  ASSERT_FALSE(frames[4].empty());
  EXPECT_EQ(frames[4].back().kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(frames[4].back().position, Vector2(200.f, 75.f));
}

TEST_F(GesturePlayTest, TheListStartsOverTheFrameAfterItsLastLine) {
  using A = bot::GestureLine::Action;
  bot::GestureStrategy taps({{0.f, A::Press, {0.5f, 0.5f}}, {0.2f, A::Release, {0.5f, 0.5f}}});
  scene.Step(kDt);
  // One round takes three frames, so seven frames hold two full rounds and the press of a third.
  const auto frames = Play(taps, 7);
  std::vector<int> downs, ups;
  for (int i = 0; i < 7; ++i)
    for (const InputEvent& e : frames[i]) {
      if (e.kind == InputEvent::Kind::PointerDown) downs.push_back(i);
      if (e.kind == InputEvent::Kind::PointerUp) ups.push_back(i);
    }
  // Held at 0 and 0.1 s, lifted at 0.2 s; the next round presses in the frame after.
  EXPECT_EQ(downs, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(ups, (std::vector<int>{2, 5}));
}

TEST_F(GesturePlayTest, AStepThatComesBackStartsItsListFromTheTop) {
  using A = bot::GestureLine::Action;
  bot::GestureStrategy late({{1.f, A::Press, {0.5f, 0.5f}}, {5.f, A::Release, {0.5f, 0.5f}}});
  scene.Step(kDt);
  // Fifteen frames reach 1.4 s, well short of the release at 5 s.
  Play(late, 15);  // pressed at 1 s, still held
  EXPECT_TRUE(finger.isDown());
  finger.Release();  // the step ends: the autoplay lifts the finger
  // Ten frames only reach 0.9 s of the new round, so a press here would mean the clock had carried
  // on from the first.
  const auto again = Play(late, 10);
  for (const auto& frame : again)
    EXPECT_TRUE(frame.empty() || frame[0].kind != InputEvent::Kind::PointerDown);
  // This also catches a press that comes second in its frame, behind the move that brings the
  // pointer to its point.
  EXPECT_FALSE(finger.isDown());
}

}  // namespace
}  // namespace hs
