#include "content/GameScene.h"

#include "content/ForgeRoom.h"
#include "content/GameHud.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/flow/UAManager.h"
#include "game/items/DataController.h"
#include "game/items/ItemContent.h"
#include "game/items/LevelProgressBar.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/FlowStandIns.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

struct Pose {
  Vector3 position;
  Vector3 euler;
};

void AddCameraPose(PlanBase* plan, const Pose& pose) {
  plan->AddCameraPlan();
  Transform* camera = plan->cameraPlans.back()->transform();
  camera->SetLocalPosition(pose.position);
  camera->SetLocalEulerAngles(pose.euler);
}

void SetLightPose(PlanBase* plan, const Vector3& euler) {
  plan->AddLightPlan();
  plan->lightPlan->transform()->SetLocalEulerAngles(euler);
}

// The camera looks over the bench from the smith's side; StageSelect swings between two views.
constexpr Pose kBenchView{{0.f, 4.6f, -5.4f}, {36.f, 0.f, 0.f}};
constexpr Pose kWideView{{0.f, 6.0f, -7.6f}, {32.f, 0.f, 0.f}};
constexpr Pose kSwingLeft{{-1.4f, 5.4f, -6.8f}, {33.f, 10.f, 0.f}};
constexpr Pose kSwingRight{{1.4f, 5.4f, -6.8f}, {33.f, -10.f, 0.f}};
constexpr Pose kWallView{{0.f, 3.4f, -2.6f}, {14.f, 0.f, 0.f}};

}  // namespace

GameSceneHandles BuildGameScene(Scene& scene) {
  GameSceneHandles handles;

  GameObject* templates = scene.CreateGameObject("Templates");
  templates->SetActive(false);
  handles.templates = templates->transform();

  // Managers first: the HUD wires itself to them.
  GameObject* managers = scene.CreateGameObject("Managers");
  auto* curves = scene.CreateGameObject("CurveManager", managers->transform())->AddComponent<CurveManager>();
  curves->curvPlans = MakeStandardCurvePlans();
  curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  scene.CreateGameObject("DataController", managers->transform())->AddComponent<DataController>();
  auto* missions =
      scene.CreateGameObject("MissionManager", managers->transform())->AddComponent<MissionManager>();
  auto* ui = scene.CreateGameObject("UIManager", managers->transform())->AddComponent<UIManager>();
  scene.CreateGameObject("AfterPopUpManager", managers->transform())->AddComponent<AfterPopUpManager>();
  scene.CreateGameObject("TutorialManager", managers->transform())->AddComponent<TutorialManager>();
  scene.CreateGameObject("AdManager", managers->transform())->AddComponent<AdManager>();

  const content::GameHud hud = content::BuildGameHud(scene, *ui, *missions);
  missions->missionPopUpDatas = hud.missionPopUps;

  // The catalogue and the level cycle come from content/data; the catalogue wakes once filled.
  auto* bar =
      scene.CreateGameObject("LevelProgressBar", hud.root->transform())->AddComponent<LevelProgressBar>();
  GameObject* resourceObject = scene.CreateGameObject("ResourceManager", managers->transform());
  resourceObject->SetActive(false);
  auto* resources = resourceObject->AddComponent<ResourceManager>();
  if (Result<void> loaded = LoadItemContent(ContentDataDir(), *resources, *bar, templates->transform());
      !loaded) {
    Log::Error(loaded.error());
  }
  resourceObject->SetActive(true);

  GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = Color::Hex(0x2b1d17);
  cameraObject->transform()->SetPosition(kWideView.position);
  cameraObject->transform()->SetLocalEulerAngles(kWideView.euler);
  GameObject* lightObject = scene.CreateGameObject("Directional Light");
  Light* light = lightObject->AddComponent<Light>();
  light->color = Color::Hex(0xffd2a0);
  light->intensity = 1.05f;
  lightObject->transform()->SetLocalEulerAngles({50.f, -30.f, 0.f});

  GameObject* forgeRoom = content::BuildForgeRoom(scene, nullptr);

  GameObject* stageObject = scene.CreateGameObject("StageManager", managers->transform());
  auto* stage = stageObject->AddComponent<StageManager>();
  stage->stageEnv = scene.CreateGameObject("StageEnv", stageObject->transform())->transform();
  stage->notImprotantEnv = scene.CreateGameObject("NotImportantEnv", stageObject->transform())->transform();

  // The GameManager and its scene plans. The plans sit at the world origin because StageSelect
  // reads its two poses' local coordinates as world ones.
  GameObject* gameObject = scene.CreateGameObject("GameManager");
  gameObject->SetActive(false);  // wakes once its plans exist
  auto* game = gameObject->AddComponent<GameManager>();
  game->mainLight = light;
  game->useDynamicFov = true;
  handles.gameManager = game;

  struct SceneContent {
    SceneName name;
    std::vector<Pose> poses;
    Vector3 light;
    std::vector<GameObject*> objects;
  };
  const SceneContent scenes[] = {
      {SceneName::Initialize, {kWideView}, {50.f, -30.f, 0.f}, {forgeRoom}},
      {SceneName::Main, {kWideView}, {50.f, -30.f, 0.f}, {forgeRoom, hud.mainPanel}},
      {SceneName::StageSelect,
       {kSwingLeft, kSwingRight},
       {45.f, -20.f, 0.f},
       {forgeRoom, hud.stageSelectPanel}},
      {SceneName::InGame, {kBenchView}, {55.f, -35.f, 0.f}, {forgeRoom, hud.inGamePanel}},
      {SceneName::LevelClear, {kWallView}, {40.f, -10.f, 0.f}, {forgeRoom, hud.levelClearPanel}},
      {SceneName::LevelClearAfter, {kWallView}, {40.f, -10.f, 0.f}, {forgeRoom, hud.levelClearPanel}},
  };
  for (const SceneContent& content : scenes) {
    GameObject* planObject = scene.CreateGameObject("ScenePlan", gameObject->transform());
    auto* plan = planObject->AddComponent<ScenePlan>();
    plan->sceneName = content.name;
    plan->RefreshScenePlan();
    for (const Pose& pose : content.poses) AddCameraPose(plan, pose);
    SetLightPose(plan, content.light);
    for (GameObject* o : content.objects) plan->sceneObjects.push_back(o);
  }

  scene.CreateGameObject("UAManager", managers->transform())->AddComponent<UAManager>();
  gameObject->SetActive(true);
  return handles;
}

}  // namespace hs
