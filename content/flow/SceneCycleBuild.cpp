/*
 * Makes the main camera and light, then the GameManager with one plan per scene holding camera
 * poses, a light rotation and the objects other builders registered for that scene.
 * BuildMainCamera has to run first, since BuildSceneCycle takes the light from the build state,
 * and the stage has to exist too. The GameManager stays inactive while its plans are filled and
 * wakes at the end.
 */
#include "content/flow/SceneCycleBuild.h"

#include "engine/core/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/flow/GameManager.h"
#include "game/flow/UAManager.h"

namespace hs::content {
namespace {

struct Pose {
  Vector3 position;
  Vector3 euler;
};

// Relies on AddCameraPlan appending, so that back() is the plan just made; several calls give a
// scene several poses in call order.
void AddCameraPose(PlanBase* plan, const Pose& pose) {
  plan->AddCameraPlan();
  Transform* camera = plan->cameraPlans.back()->transform();
  camera->SetLocalPosition(pose.position);
  camera->SetLocalEulerAngles(pose.euler);
}

// A rotation is enough: a directional light shines the same from anywhere.
void SetLightPose(PlanBase* plan, const Vector3& euler) {
  plan->AddLightPlan();
  plan->lightPlan->transform()->SetLocalEulerAngles(euler);
}

// The camera looks over the bench from the smith's side; StageSelect swings between two views.
constexpr Pose kBenchView{{0.f, 4.6f, -5.4f}, {36.f, 0.f, 0.f}};
constexpr Pose kWideView{{0.f, 6.0f, -7.6f}, {32.f, 0.f, 0.f}};
// The yaw turns back towards the middle: 1.4 off centre at 10 degrees meets x = 0 about 7.9 ahead,
// near z 1.1, and kSwingRight mirrors it.
constexpr Pose kSwingLeft{{-1.4f, 5.4f, -6.8f}, {33.f, 10.f, 0.f}};
constexpr Pose kSwingRight{{1.4f, 5.4f, -6.8f}, {33.f, -10.f, 0.f}};
constexpr Pose kWallView{{0.f, 3.4f, -2.6f}, {14.f, 0.f, 0.f}};

struct ScenePoses {
  SceneName name;
  std::vector<Pose> cameras;
  Vector3 light;
};

}  // namespace

Result<void> BuildMainCamera(GameBuild& build) {
  GameObject* cameraObject = build.scene.CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = Color::Hex(0x2b1d17);
  // The same pose, and below the same light rotation, as the Initialize plan, so the first scene
  // starts without a jump.
  cameraObject->transform()->SetPosition(kWideView.position);
  cameraObject->transform()->SetLocalEulerAngles(kWideView.euler);
  GameObject* lightObject = build.scene.CreateGameObject("Directional Light");
  Light* light = lightObject->AddComponent<Light>();
  light->color = Color::Hex(0xffd2a0);
  light->intensity = 1.05f;
  lightObject->transform()->SetLocalEulerAngles({50.f, -30.f, 0.f});
  build.mainLight = light;
  return {};
}

Result<void> BuildSceneCycle(GameBuild& build) {
  HS_ASSERT(build.mainLight, "the main camera's builder makes the light first");
  Scene& scene = build.scene;
  HS_ASSERT(build.stage, "the stage's builder makes the StageManager first");

  // The plans sit at the world origin because StageSelect reads its two poses' local coordinates as
  // world ones.
  GameObject* gameObject = scene.CreateGameObject("GameManager");
  gameObject->SetActive(false);  // wakes once its plans exist
  auto* game = gameObject->AddComponent<GameManager>();
  game->mainLight = build.mainLight;
  game->useDynamicFov = true;
  build.gameManager = game;

  const ScenePoses scenes[] = {
      {SceneName::Initialize, {kWideView}, {50.f, -30.f, 0.f}},
      {SceneName::Main, {kWideView}, {50.f, -30.f, 0.f}},
      {SceneName::StageSelect, {kSwingLeft, kSwingRight}, {45.f, -20.f, 0.f}},
      {SceneName::InGame, {kBenchView}, {55.f, -35.f, 0.f}},
      {SceneName::LevelClear, {kWallView}, {40.f, -10.f, 0.f}},
      {SceneName::LevelClearAfter, {kWallView}, {40.f, -10.f, 0.f}},
  };
  for (const ScenePoses& poses : scenes) {
    auto* plan = scene.CreateGameObject("ScenePlan", gameObject->transform())->AddComponent<ScenePlan>();
    plan->sceneName = poses.name;
    plan->RefreshScenePlan();
    for (const Pose& pose : poses.cameras) AddCameraPose(plan, pose);
    SetLightPose(plan, poses.light);
    // Takes the list as it stands now, so objects registered after this builder would not reach
    // the plan.
    for (GameObject* o : build.sceneObjects[poses.name]) plan->sceneObjects.push_back(o);
  }

  // Made before the GameManager wakes, so it is there from the first frame.
  scene.CreateGameObject("UAManager", build.managers)->AddComponent<UAManager>();
  gameObject->SetActive(true);
  return {};
}

}  // namespace hs::content
