// Capture mode in the game scene: F9 swaps every scene and step plan to its trailer framing and
// stops drawing the HUD; F9 again hands back the plans' own camera poses and the HUD.

#include <gtest/gtest.h>

#include <map>

#include "engine/canvas/Canvas.h"
#include "engine/core/Input.h"
#include "game/flow/UAManager.h"
#include "game/items/MissionManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/GameFixture.h"

namespace hs::testing {
namespace {

class CaptureModeTest : public GameTest {
 protected:
  void PressF9() {
    script.Key(nextFrame(), KeyCode::F9);
    Frames(2);
  }
  std::vector<PlanBase*> Plans() const {
    std::vector<PlanBase*> plans;
    for (const Ref<ScenePlan>& plan : game->scenePlans) plans.push_back(plan.Get());
    for (const Ref<StepPlan>& plan : StageManager::Instance()->stepPlans) plans.push_back(plan.Get());
    return plans;
  }
};

TEST_F(CaptureModeTest, F9SwapsEveryPlanToItsCaptureFramingWithoutTheHudAndBack) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  UAManager* ua = UAManager::Instance();
  ASSERT_TRUE(ua);
  Canvas* hud = UIManager::Instance()->mainCanvas.Get();
  ASSERT_EQ(Plans().size(), 16u) << "six scenes and ten steps";
  std::map<PlanBase*, std::vector<Ref<CameraPlan>>> own;
  for (PlanBase* plan : Plans()) own[plan] = plan->cameraPlans;
  EXPECT_FALSE(ua->IsCaptureMode()) << "the game starts in the released layout";
  EXPECT_TRUE(hud->drawn);

  PressF9();
  ASSERT_TRUE(ua->IsCaptureMode());
  EXPECT_FALSE(hud->drawn);
  EXPECT_TRUE(hud->isActiveAndEnabled()) << "its buttons still take the finger";
  for (PlanBase* plan : Plans()) {
    ASSERT_EQ(plan->cameraPlans.size(), own[plan].size());
    // The swipes of the wielding steps are aimed from behind the sword: the trailer keeps that view.
    const auto* step = dynamic_cast<StepPlan*>(plan);
    const bool keepsItsView =
        step && (step->stepName == StepName::Wielding || step->stepName == StepName::PinataWielding);
    for (size_t i = 0; i < own[plan].size(); ++i) {
      const Transform* capture = plan->cameraPlans[i]->transform();
      EXPECT_EQ(capture->parent(), ua->transform()) << "a capture camera plan, under the manager";
      if (!keepsItsView) {
        EXPECT_NE(capture->localPosition(), own[plan][i]->transform()->localPosition()) << "framed anew";
      }
    }
  }
  // Each step, as it plays, eases toward its capture framing.
  for (const Ref<StepPlan>& step : StageManager::Instance()->stepPlans)
    EXPECT_EQ(step->NowCameraPlan()->transform()->parent(), ua->transform()) << ToString(step->stepName);

  PressF9();
  EXPECT_FALSE(ua->IsCaptureMode());
  EXPECT_TRUE(hud->drawn);
  for (PlanBase* plan : Plans()) EXPECT_EQ(plan->cameraPlans, own[plan]);
}

TEST_F(CaptureModeTest, TheCameraFollowsTheStepsCaptureFraming) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  UAManager::Instance()->SetTargetUAMode(UAManager::UAMode::CTR_1000x1000);
  MissionManager::Instance()->OnClickedMissionAccept();
  ASSERT_TRUE(game->SceneEquals(SceneName::InGame));
  Frames(400);  // the first step waits for the blade list; the eased follow closes in meanwhile
  const StepPlan* step = StageManager::Instance()->nowStepPlan.Get();
  ASSERT_TRUE(step);
  const Transform* pose = step->NowCameraPlan()->transform();
  EXPECT_EQ(pose->parent(), UAManager::Instance()->transform());
  EXPECT_LT(glm::length(game->mainCamera->transform()->position() - pose->position()), 0.05f);
}

}  // namespace
}  // namespace hs::testing
