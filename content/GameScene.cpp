#include "content/GameScene.h"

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

CameraPlan* AddCameraPose(PlanBase* plan, const Pose& pose, float speed = 2.5f) {
  plan->AddCameraPlan();
  CameraPlan* camera = plan->cameraPlans.back().Get();
  camera->cameraPosSpeed = camera->cameraRotSpeed = speed;
  camera->transform()->SetLocalPosition(pose.position);
  camera->transform()->SetLocalEulerAngles(pose.euler);
  return camera;
}

void SetLightPose(PlanBase* plan, const Vector3& euler) {
  plan->AddLightPlan();
  plan->lightPlan->transform()->SetLocalEulerAngles(euler);
}

// The camera looks over the anvil at the workbench from the smith's side.
constexpr Pose kBenchView{{0.f, 3.2f, -4.6f}, {28.f, 0.f, 0.f}};
constexpr Pose kWideView{{0.f, 4.4f, -6.8f}, {24.f, 0.f, 0.f}};
constexpr Pose kSwingLeft{{-1.6f, 3.6f, -5.4f}, {26.f, 14.f, 0.f}};
constexpr Pose kSwingRight{{1.6f, 3.6f, -5.4f}, {26.f, -14.f, 0.f}};
constexpr Pose kCloseUp{{0.f, 2.4f, -3.0f}, {32.f, 0.f, 0.f}};

}  // namespace

GameSceneHandles BuildGameScene(Scene& scene) {
  GameSceneHandles handles;

  GameObject* templates = scene.CreateGameObject("Templates");
  templates->SetActive(false);
  handles.templates = templates->transform();

  // Camera and light first: the managers take them when they wake.
  GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPosition(kWideView.position);
  cameraObject->transform()->SetLocalEulerAngles(kWideView.euler);
  GameObject* lightObject = scene.CreateGameObject("Directional Light");
  Light* light = lightObject->AddComponent<Light>();
  lightObject->transform()->SetLocalEulerAngles({50.f, -30.f, 0.f});

  // World and UI objects that scenes show and hide.
  GameObject* world = scene.CreateGameObject("World");
  GameObject* forgeRoom = scene.CreateGameObject("Forge Room", world->transform());
  GameObject* titlePanel = scene.CreateGameObject("Panel : Main", world->transform());
  GameObject* missionPanel = scene.CreateGameObject("Panel : StageSelect", world->transform());
  // One mission pop-up per level type, inside the StageSelect panel.
  std::vector<MissionPopUpData> missionPopUps;
  for (auto [type, title] : {std::pair{LevelType::StandardStage, "Mission PopUp : Standard"},
                             std::pair{LevelType::SpecialStage, "Mission PopUp : Special"},
                             std::pair{LevelType::BonusStage, "Mission PopUp : Bonus"}}) {
    GameObject* popUp = scene.CreateGameObject(title, missionPanel->transform());
    popUp->SetActive(false);
    missionPopUps.push_back({type, popUp});
  }
  GameObject* hudPanel = scene.CreateGameObject("Panel : InGame", world->transform());
  GameObject* clearPanel = scene.CreateGameObject("Panel : LevelClear", world->transform());

  GameObject* managers = scene.CreateGameObject("Managers");
  auto* curves = scene.CreateGameObject("CurveManager", managers->transform())->AddComponent<CurveManager>();
  curves->curvPlans = MakeStandardCurvePlans();
  curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  scene.CreateGameObject("DataController", managers->transform())->AddComponent<DataController>();
  auto* missions = scene.CreateGameObject("MissionManager", managers->transform())->AddComponent<MissionManager>();
  missions->missionPopUpDatas = missionPopUps;

  // The catalogue and the level cycle come from content/data; the catalogue wakes once filled.
  auto* bar = scene.CreateGameObject("LevelProgressBar", hudPanel->transform())->AddComponent<LevelProgressBar>();
  GameObject* resourceObject = scene.CreateGameObject("ResourceManager", managers->transform());
  resourceObject->SetActive(false);
  auto* resources = resourceObject->AddComponent<ResourceManager>();
  if (Result<void> loaded = LoadItemContent(ContentDataDir(), *resources, *bar, templates->transform()); !loaded) {
    Log::Error(loaded.error());
  }
  resourceObject->SetActive(true);
  scene.CreateGameObject("UIManager", managers->transform())->AddComponent<UIManager>();
  scene.CreateGameObject("AfterPopUpManager", managers->transform())->AddComponent<AfterPopUpManager>();
  scene.CreateGameObject("TutorialManager", managers->transform())->AddComponent<TutorialManager>();
  scene.CreateGameObject("AdManager", managers->transform())->AddComponent<AdManager>();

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
      {SceneName::Main, {kWideView}, {50.f, -30.f, 0.f}, {forgeRoom, titlePanel}},
      {SceneName::StageSelect, {kSwingLeft, kSwingRight}, {45.f, -20.f, 0.f}, {forgeRoom, missionPanel}},
      {SceneName::InGame, {kBenchView}, {55.f, -35.f, 0.f}, {forgeRoom, hudPanel}},
      {SceneName::LevelClear, {kCloseUp}, {55.f, -35.f, 0.f}, {forgeRoom, clearPanel}},
      {SceneName::LevelClearAfter, {kCloseUp}, {55.f, -35.f, 0.f}, {forgeRoom, clearPanel}},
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
