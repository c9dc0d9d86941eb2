/*
 * Sets up the camera and light, then the plans that pose them for each scene. BuildMainCamera
 * leaves the light in the build; BuildSceneCycle needs that light and the finished stage, so it
 * runs after both builders. It makes a ScenePlan per row of a table, filled with poses and the
 * objects gathered for that scene, and then gives the UAManager a capture mode holding replacement
 * cameras for the scene plans and the stage's step plans. The GameManager stays inactive until all
 * of this is in place.
 */
#include "content/flow/SceneCycleBuild.h"

#include "content/flow/StageBuild.h"
#include "engine/core/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/flow/UAManager.h"

namespace hs::content {
namespace {

using Pose = CameraPose;

// Each call appends one camera plan, so the order of calls is the order of the poses. CaptureSwap
// pairs replacements with them by index and depends on it.
void AddCameraPose(PlanBase* plan, const Pose& pose) {
  plan->AddCameraPlan();
  Transform* camera = plan->cameraPlans.back()->transform();
  camera->SetLocalPosition(pose.position);
  camera->SetLocalEulerAngles(pose.euler);
}

// The light plan has to be added before its transform can be reached. Only the angles are set,
// because a directional light shines the same from any position.
void SetLightPose(PlanBase* plan, const Vector3& euler) {
  plan->AddLightPlan();
  plan->lightPlan->transform()->SetLocalEulerAngles(euler);
}

// The camera looks over the bench from the smith's side; StageSelect swings between two views.
constexpr Pose kBenchView{{0.f, 4.6f, -5.4f}, {36.f, 0.f, 0.f}};
// The main camera also starts at this pose, so the Initialize and Main scenes open with it already
// in place.
constexpr Pose kWideView{{0.f, 6.0f, -7.6f}, {32.f, 0.f, 0.f}};
// The two swing views mirror each other: x and yaw both change sign, so each camera turns back
// towards the middle. From x -1.4 a yaw of 10 degrees crosses x = 0 at about z 1.1. Change them as
// a pair to keep the swing even.
constexpr Pose kSwingLeft{{-1.4f, 5.4f, -6.8f}, {33.f, 10.f, 0.f}};
constexpr Pose kSwingRight{{1.4f, 5.4f, -6.8f}, {33.f, -10.f, 0.f}};
constexpr Pose kWallView{{0.f, 3.4f, -2.6f}, {14.f, 0.f, 0.f}};

// The capture layout's scene views: the same views, dollied in, the bench swing closer to the
// tools.
constexpr Pose kBenchCapture{{-1.1f, 3.4f, -3.6f}, {34.f, 14.f, 0.f}};
constexpr Pose kWideCapture{{0.f, 4.6f, -5.2f}, {33.f, 0.f, 0.f}};
constexpr Pose kSwingLeftCapture{{-1.6f, 4.1f, -4.6f}, {31.f, 16.f, 0.f}};
constexpr Pose kSwingRightCapture{{1.6f, 4.1f, -4.6f}, {31.f, -16.f, 0.f}};
constexpr Pose kWallCapture{{0.f, 3.2f, -1.4f}, {12.f, 0.f, 0.f}};

struct ScenePoses {
  SceneName name;
  std::vector<Pose> cameras;
  Vector3 light;
  std::vector<Pose> captureCameras;  // one for each of `cameras`
};

// A swap of `plan`'s camera list for replacements under `manager` standing at `poses`; the
// replacements ease at the plan's own speeds.
template <class Plan>
CameraTrChangePlan CaptureSwap(Plan* plan, const std::vector<Pose>& poses, Transform* manager) {
  // The loop below uses one index for the poses, the originals and the replacements, so the counts
  // have to agree.
  HS_ASSERT(poses.size() == plan->cameraPlans.size(), "a capture framing for every camera pose of a plan");
  CameraTrChangePlan swap(plan, plan->cameraPlans);
  swap.useChange = true;
  // This has to come before the loop, which looks up the replacements it creates by index.
  swap.AddCameraPlan(manager);
  for (size_t i = 0; i < poses.size(); ++i) {
    CameraPlan* capture = swap.cameraPlansToChange[i].Get();
    const CameraPlan* own = swap.cameraPlansOriginal[i].Get();
    capture->transform()->SetLocalPosition(poses[i].position);
    capture->transform()->SetLocalEulerAngles(poses[i].euler);
    capture->cameraPosSpeed = own->cameraPosSpeed;
    capture->cameraRotSpeed = own->cameraRotSpeed;
    capture->fovOffset = own->fovOffset;
  }
  return swap;
}

}  // namespace

Result<void> BuildMainCamera(GameBuild& build) {
  GameObject* cameraObject = build.scene.CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = Color::Hex(0x2b1d17);
  // The object has no parent, so world position and local angles are in the same space.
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

  // A scene without a row gets no plan here. Each row needs as many capture poses as cameras, as
  // StageSelect has two of each. The two LevelClear rows share their poses, so going from one to
  // the other leaves the camera and light where they are.
  const ScenePoses scenes[] = {
      {SceneName::Initialize, {kWideView}, {50.f, -30.f, 0.f}, {kWideCapture}},
      {SceneName::Main, {kWideView}, {50.f, -30.f, 0.f}, {kWideCapture}},
      {SceneName::StageSelect,
       {kSwingLeft, kSwingRight},
       {45.f, -20.f, 0.f},
       {kSwingLeftCapture, kSwingRightCapture}},
      {SceneName::InGame, {kBenchView}, {55.f, -35.f, 0.f}, {kBenchCapture}},
      {SceneName::LevelClear, {kWallView}, {40.f, -10.f, 0.f}, {kWallCapture}},
      {SceneName::LevelClearAfter, {kWallView}, {40.f, -10.f, 0.f}, {kWallCapture}},
  };
  std::vector<ScenePlan*> scenePlans;
  for (const ScenePoses& poses : scenes) {
    auto* plan = scene.CreateGameObject("ScenePlan", gameObject->transform())->AddComponent<ScenePlan>();
    plan->sceneName = poses.name;
    plan->RefreshScenePlan();
    for (const Pose& pose : poses.cameras) AddCameraPose(plan, pose);
    SetLightPose(plan, poses.light);
    // The list is copied as it stands now; an object that a later builder adds to this scene's
    // list would not reach the plan.
    for (GameObject* o : build.sceneObjects[poses.name]) plan->sceneObjects.push_back(o);
    scenePlans.push_back(plan);
  }

  // Replacement camera poses are read as world ones, as the plans' own are: the manager stays at
  // the origin.
  auto* ua = scene.CreateGameObject("UAManager", build.managers)->AddComponent<UAManager>();
  UAManager::UAModePlan capture{UAManager::UAMode::CTR_1000x1000, {}};
  // Plans were pushed in table order, so index i names the same scene in both lists.
  for (size_t i = 0; i < scenePlans.size(); ++i)
    capture.cameraTrChangePlans.push_back(
        CaptureSwap(scenePlans[i], scenes[i].captureCameras, ua->transform()));
  // Step poses are looked up by step name, so the order of the stage's plans does not matter, only
  // that each has as many cameras as StepCapturePoses returns.
  for (const Ref<StepPlan>& step : build.stage->stepPlans)
    capture.cameraTrChangePlans.push_back(
        CaptureSwap(step.Get(), StepCapturePoses(step->stepName), ua->transform()));
  ua->uaModePlans.push_back(std::move(capture));
  // Activation comes last so that the GameManager wakes with its light, its scene plans and the
  // UAManager already there.
  gameObject->SetActive(true);
  return {};
}

}  // namespace hs::content
