/*
 * Checks how the game's camera and light follow the current plan, and how a shake adds a passing
 * offset. Most tests enter a level without steps, set a known pose or value, run a frame and
 * compare with the easing worked out by hand. The others stay in stage select, where the camera
 * swings between two poses.
 */
#include "GameFixture.h"
#include "engine/math/Rotation.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Accessibility.h"
#include "game/items/MissionManager.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using testing::ExpectVec;
using testing::GameTest;

class CameraFollowTest : public GameTest {
 protected:
  // A level without steps: InGame lasts through the clear burst's second and the camera keeps to
  // the scene's plan, as no step plan has begun.
  void EnterLevelWithoutSteps() {
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    // Has to come before the accept, which takes the game into the level.
    StageManager::Instance()->nowSelectedStepNames.clear();
    MissionManager::Instance()->OnClickedMissionAccept();
    ASSERT_TRUE(game->SceneEquals(SceneName::InGame));
  }
  Transform* cameraTr() const { return game->mainCamera->transform(); }
};

// One frame covers the fraction k of the way that is left, k being the plan's speed times the
// frame time. With k at 0.1, an axis going from 5 to 0 would read 4.5. Position is compared in
// world space, rotation in local space with its own speed.
TEST_F(CameraFollowTest, EasesTowardThePlanByPositionSpeedTimesFrameTime) {
  EnterLevelWithoutSteps();
  const CameraPlan* plan = game->nowScenePlan->NowCameraPlan();
  const Vector3 start(5, 5, 5);
  const Quaternion startRot = Euler(0, 90, 0);
  cameraTr()->SetPosition(start);
  cameraTr()->SetLocalRotation(startRot);
  Frames(1);
  const float k = plan->cameraPosSpeed * kDt;
  ExpectVec(cameraTr()->position(), start + (plan->transform()->position() - start) * k);
  EXPECT_NEAR(Angle(cameraTr()->localRotation(),
                    Nlerp(startRot, plan->transform()->localRotation(), plan->cameraRotSpeed * kDt)),
              0.f, 0.01f);
}

// Unlike the camera's speeds, lightRotSpeed is not multiplied by the frame time: 0.5 closes half
// of the remaining turn in one frame, however long that frame is.
TEST_F(CameraFollowTest, LightClosesAFixedFractionPerFrame) {
  EnterLevelWithoutSteps();
  LightPlan* lightPlan = game->nowScenePlan->lightPlan.Get();
  lightPlan->lightRotSpeed = 0.5f;
  Transform* light = game->mainLight->transform();
  light->SetLocalRotation(Euler(0, 0, 0));
  Frames(1);
  EXPECT_NEAR(
      Angle(light->localRotation(), Nlerp(Euler(0, 0, 0), lightPlan->transform()->localRotation(), 0.5f)),
      0.f, 0.01f);
}

TEST_F(CameraFollowTest, FieldOfViewEasesTowardStandardPlusOffset) {
  EnterLevelWithoutSteps();
  game->nowScenePlan->NowCameraPlan()->fovOffset = 10.f;
  game->mainCamera->fieldOfView = 40.f;
  Frames(1);
  // The target 70 is the standard 60 plus the offset of 10, and a quarter of the gap closes per
  // frame: 40 + 30 * 0.25 = 47.5.
  EXPECT_NEAR(game->mainCamera->fieldOfView, 40.f + (70.f - 40.f) * 0.25f, 1e-4f);
}

// The flag holds the light as well as the camera's position and field of view; over ten frames
// even a slow easing would show.
TEST_F(CameraFollowTest, ManualControlKeepsEveryPose) {
  EnterLevelWithoutSteps();
  game->isCameraManualControl = true;
  cameraTr()->SetPosition({9, 9, 9});
  game->mainCamera->fieldOfView = 33.f;
  const Quaternion lightRot = game->mainLight->transform()->localRotation();
  Frames(10);
  ExpectVec(cameraTr()->position(), {9, 9, 9});
  EXPECT_FLOAT_EQ(game->mainCamera->fieldOfView, 33.f);
  EXPECT_NEAR(Angle(game->mainLight->transform()->localRotation(), lightRot), 0.f, 1e-3f);
}

TEST_F(CameraFollowTest, StageSelectSwingsBetweenItsFirstTwoPoses) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  Frames(37);
  const ScenePlan* plan = game->nowScenePlan.Get();
  const Transform* a = plan->cameraPlans[0]->transform();
  const Transform* b = plan->cameraPlans[1]->transform();
  // The blend s comes from the scene's clock, not from the previous pose, so the expected pose can
  // be computed directly: 0 gives the first plan, 1 the second, 0.25 a quarter of the way.
  // Rotation uses Slerp here, where the follow in a level uses Nlerp.
  const float s = StaticMethod::SmoothPingPong(static_cast<float>(scene.time().time) * 0.0286f);
  ExpectVec(cameraTr()->position(), a->localPosition() + (b->localPosition() - a->localPosition()) * s);
  EXPECT_NEAR(Angle(cameraTr()->localRotation(), Slerp(a->localRotation(), b->localRotation(), s)), 0.f,
              0.01f);
}

TEST_F(CameraFollowTest, ACameraIndexBeyondTheListUsesTheLastPlan) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  ScenePlan* plan = game->nowScenePlan.Get();
  // An index past the end is clamped when the plan is looked up, so no frame has to run.
  plan->nowCameraIndex = 7;
  EXPECT_EQ(plan->NowCameraPlan(), plan->cameraPlans.back().Get());
}

// The radius holds for five steps, one inside the call and four frames, and then eases out. The
// end is compared exactly: the routine must finish on a zero offset, not merely near it.
TEST_F(CameraFollowTest, ShakeUsesTheFullRadiusThenEasesBack) {
  EnterLevelWithoutSteps();
  game->CameraShake(0.5f, 0.1f);
  EXPECT_NEAR(glm::length(game->cameraShakeOffset), 0.5f, 1e-4f);  // first step inside the call
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_NEAR(glm::length(game->cameraShakeOffset), 0.5f, 1e-4f) << "frame " << i;
  }
  Frames(10);
  EXPECT_EQ(game->cameraShakeOffset, Vector3(0.f));
  EXPECT_FALSE(game->nowCameraShakingRoutine.IsRunning());
}

TEST_F(CameraFollowTest, ASecondShakeRestartsTheFullDuration) {
  EnterLevelWithoutSteps();
  game->CameraShake(0.5f, 0.1f);
  Frames(4);
  // The first shake has used up its five full steps by now. The new one must replace both its
  // radius and its timing, so 0.2 still holds four frames later.
  game->CameraShake(0.2f, 0.1f);
  EXPECT_NEAR(glm::length(game->cameraShakeOffset), 0.2f, 1e-4f);
  Frames(4);  // the first shake would be easing back by now
  EXPECT_NEAR(glm::length(game->cameraShakeOffset), 0.2f, 1e-4f);
  Frames(10);
  EXPECT_EQ(game->cameraShakeOffset, Vector3(0.f));
}

// With reduced motion on, a shake request starts no routine, so nothing is left over to disturb
// the next one. The setting is changed through a static call and not through the scene, and is off
// again before the test ends.
TEST_F(CameraFollowTest, CalmMotionLeavesTheCameraStillAndAShakeAfterItRuns) {
  EnterLevelWithoutSteps();
  Accessibility::SetReducedMotion(true);
  game->CameraShake(0.5f, 0.1f);
  Frames(2);
  EXPECT_EQ(game->cameraShakeOffset, Vector3(0.f));
  EXPECT_FALSE(game->nowCameraShakingRoutine.IsRunning());
  Accessibility::SetReducedMotion(false);
  game->CameraShake(0.5f, 0.1f);
  EXPECT_NEAR(glm::length(game->cameraShakeOffset), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace hs
