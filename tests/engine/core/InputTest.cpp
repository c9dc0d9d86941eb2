/*
 * Plays scripted pointer and key events frame by frame and checks the state the scene's input
 * reports after each frame.
 */
#include "engine/core/Input.h"

#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

TEST_F(SceneTest, PointerPhasesPerFrame) {
  script.Press(1, {10, 20});
  script.Move(3, {30, 40});
  script.Release(4, {30, 40});
  script.Tap(6, {5, 5});  // press and release in consecutive frames
  // Frames 1 to 8: the move in frame 3 leaves the phase at Held, and the tap at 6 is released at
  // 7.
  const PointerPhase expected[] = {PointerPhase::Pressed,  PointerPhase::Held, PointerPhase::Held,
                                   PointerPhase::Released, PointerPhase::None, PointerPhase::Pressed,
                                   PointerPhase::Released, PointerPhase::None};
  for (PointerPhase phase : expected) {
    Frames(1);
    EXPECT_EQ(scene.input().pointerPhase(), phase) << "frame " << frame();
  }
}

TEST_F(SceneTest, PressAndReleaseInOneFrameIsAPress) {
  script.Press(1, {1, 1});
  script.Release(1, {1, 1});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0) || scene.input().pointerPhase() == PointerPhase::Pressed);
  // The release is held back one frame, so a press and release arriving together are both seen,
  // one after the other.
  Frames(1);
  EXPECT_EQ(scene.input().pointerPhase(), PointerPhase::Released);
  Frames(1);
  EXPECT_EQ(scene.input().pointerPhase(), PointerPhase::None);
}

TEST_F(SceneTest, KeyDownLastsOneFrame) {
  script.Key(1, KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(scene.input().GetKeyDown(KeyCode::Space));
  Frames(1);
  EXPECT_FALSE(scene.input().GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace hs
