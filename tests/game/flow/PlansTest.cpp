/*
 * Checks the plan components on small hand-built scenes, without the full game scene. Each test
 * makes its own objects in the fixture's scene, works a plan through its members, then reads back
 * names, children, active flags or camera lists. In the pop-up and camera layout tests the order
 * of set-up matters: the component sits on an inactive object while its lists are filled, and
 * activating that object makes it act on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/SimpleUISystem.h"
#include "game/flow/StepPlan.h"
#include "game/flow/UAManager.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

class PlansTest : public testing::SceneFixture {
 protected:
  // Every call makes a separate plan object, so one test can hold several; with 0 the camera list
  // stays empty.
  ScenePlan* MakeScenePlan(int cameras) {
    auto* plan = scene.CreateGameObject("plan")->AddComponent<ScenePlan>();
    for (int i = 0; i < cameras; ++i) plan->AddCameraPlan();
    return plan;
  }
};

TEST_F(PlansTest, NowCameraPlanClampsTheIndex) {
  ScenePlan* plan = MakeScenePlan(3);
  struct Case {
    int index, expected;
  };
  // Index 3 is one past the last of three cameras and 99 far past it: both give camera 2, while -1
  // gives camera 0.
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{99, 2}, Case{-1, 0}}) {
    plan->nowCameraIndex = c.index;
    EXPECT_EQ(plan->NowCameraPlan(), plan->cameraPlans[static_cast<size_t>(c.expected)].Get()) << c.index;
  }
  // Without cameras there is nothing to clamp to, so the answer is null.
  EXPECT_EQ(MakeScenePlan(0)->NowCameraPlan(), nullptr);
}

TEST_F(PlansTest, AuthoringRebuildsTheCameraList) {
  ScenePlan* plan = MakeScenePlan(2);
  plan->sceneName = SceneName::LevelClear;
  EXPECT_EQ(plan->transform()->GetChild(1)->gameObject()->name(), "Camera 1");
  GameObject* gone = scene.CreateGameObject("gone");
  // One entry is destroyed before the refresh and the other is null from the start; the refresh
  // has to drop both to leave the list empty.
  plan->sceneObjects = {gone, nullptr};
  DestroyImmediate(gone);
  plan->RefreshScenePlan();
  EXPECT_EQ(plan->gameObject()->name(), "ScenePlan : LevelClear");
  EXPECT_TRUE(plan->sceneObjects.empty());
  plan->AddLightPlan();
  EXPECT_TRUE(plan->lightPlan);
  plan->ClearCameraPlan();
  plan->ClearLightPlan();
  EXPECT_TRUE(plan->cameraPlans.empty());
  EXPECT_FALSE(plan->lightPlan);
  EXPECT_EQ(plan->transform()->childCount(), 0);
}

TEST_F(PlansTest, InitializeStepPlanTwiceLeavesOneZone) {
  GameObject* templates = scene.CreateGameObject("templates");
  templates->SetActive(false);
  GameObject* zone = scene.CreateGameObject("CarvingZone", templates->transform());
  // The offset and the inactive parent make the later checks count: the spawned zone must lie at
  // its spawn point's origin and be active, neither of which holds for the template.
  zone->transform()->SetLocalPosition({3, 3, 3});
  Transform* spawn = scene.CreateGameObject("spawn")->transform();
  auto* step = scene.CreateGameObject("step")->AddComponent<StepPlan>();
  step->zoneObjTemplate = zone;
  step->spawnTr = spawn;
  step->nowCameraIndex = 2;
  step->InitializeStepPlan();
  step->InitializeStepPlan();
  // Stepped before the count, so that a first zone removed only at the frame's end is gone too.
  Frames(1);
  ASSERT_EQ(spawn->childCount(), 1);
  EXPECT_EQ(spawn->GetChild(0)->gameObject(), step->nowZoneObj.Get());
  EXPECT_EQ(spawn->GetChild(0)->localPosition(), Vector3(0.f));
  EXPECT_TRUE(step->nowZoneObj->activeInHierarchy());
  EXPECT_EQ(step->nowCameraIndex, 0);
  EXPECT_EQ(step->TitleStr(), "Carving");
}

TEST_F(PlansTest, PopUpPagesShowTheirObjectsOnly) {
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  GameObject* shared = scene.CreateGameObject("shared");
  GameObject* window = scene.CreateGameObject("window");
  // An inactive window holds Awake back until popUpPlans is filled.
  window->SetActive(false);
  auto* pages = window->AddComponent<SimpleUISystem>();
  pages->popUpPlans = {PopUpPlan{0, {a, shared}}, PopUpPlan{1, {b, shared}}};
  window->SetActive(true);  // Awake registers the pages and opens page 0
  // The pages list four entries, but shared is in both and counts once.
  EXPECT_EQ(pages->allSceneObjects().objects().size(), 3u);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  pages->MakeStepPlan(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(shared->activeSelf());
  EXPECT_EQ(pages->GetPopUpPlan(5), nullptr);
  pages->MakeStepPlan(5);  // no such page: everything hidden
  EXPECT_FALSE(shared->activeSelf());
  EXPECT_EQ(pages->nowPopUpPlan(), nullptr);
}

TEST_F(PlansTest, CameraLayoutSwapRefusesMismatchedCounts) {
  ScenePlan* wrong = MakeScenePlan(2);
  ScenePlan* right = MakeScenePlan(1);
  ScenePlan* ignored = MakeScenePlan(1);
  const auto wrongOwn = wrong->cameraPlans;
  const auto ignoredOwn = ignored->cameraPlans;
  GameObject* managerObject = scene.CreateGameObject("UAManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<UAManager>();

  CameraTrChangePlan shortSwap(wrong, wrong->cameraPlans);
  shortSwap.useChange = true;
  shortSwap.AddCameraPlan(managerObject->transform());
  DestroyImmediate(shortSwap.cameraPlansToChange.back()->gameObject());  // one short
  shortSwap.RefreshCameraPlan();
  CameraTrChangePlan goodSwap(right, right->cameraPlans);
  goodSwap.useChange = true;
  goodSwap.AddCameraPlan(managerObject->transform());
  CameraTrChangePlan offSwap(ignored, ignored->cameraPlans);
  offSwap.AddCameraPlan(managerObject->transform());
  EXPECT_EQ(goodSwap.cameraPlansToChange[0]->gameObject()->name(), "CTR CameraPlan : Initialize 0");
  EXPECT_TRUE(shortSwap.CameraCountsNotIdentical());

  manager->uaModePlans = {{UAManager::UAMode::CTR_1000x1000, {}},
                          {UAManager::UAMode::RealBuildMode, {shortSwap, goodSwap, offSwap}}};
  managerObject->SetActive(true);  // applies the released layout at creation

  EXPECT_TRUE(log.Contains(LogLevel::Error, "Camera 수와 CTR용 Camera 수가 맞지 않아서 교체할수 없습니다!"));
  // The good swap stands behind the refused one in the mode's list, so these checks also show that
  // a refusal does not stop the swaps after it. The last swap was never given useChange, so its
  // plan keeps its own cameras.
  EXPECT_EQ(wrong->cameraPlans, wrongOwn);
  EXPECT_EQ(right->cameraPlans, goodSwap.cameraPlansToChange);
  EXPECT_EQ(ignored->cameraPlans, ignoredOwn);
  EXPECT_TRUE(manager->GetUAModePlan(UAManager::UAMode::RealBuildMode)->IsIdenticalUAMode());
  EXPECT_FALSE(manager->GetUAModePlan(UAManager::UAMode::CTR_1000x1000)->IsIdenticalUAMode());
}

}  // namespace
}  // namespace hs
