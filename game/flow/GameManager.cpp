/*
 * Drives the game's scene cycle and the camera that follows it. Start registers the child plans
 * and starts the services, then MakeScene enters Initialize; from there each scene's routine does
 * its work and calls MakeScene for the next, except StageSelect, which ends and waits for a call
 * from elsewhere. nowScenePlan is the shared state: MakeScene sets it, and LateUpdate reads it, or
 * the stage's current step plan during InGame, to place the camera, light and field of view.
 */
#include "game/flow/GameManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderPreparations.h"
#include "engine/services/Platform.h"
#include "engine/services/Settings.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Singleton.h"
#include "game/flow/StageManager.h"
#include "game/forging/ToolsParent.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace hs {

GameManager* GameManager::Instance() { return FindSingleton<GameManager>(); }

void GameManager::Awake() {
  Application::SetTargetFrameRate(300);
  mainCamera = Camera::main();
  stageManager = StageManager::Instance();
}

void GameManager::Start() {
  // The order matters: RegisterAllSceneObjects walks the list RegisterScenePlans fills, and the
  // MakeScene at the end of Start looks its plan up in that same list.
  RegisterScenePlans();
  RegisterAllSceneObjects();
  if (AdManager* ads = AdManager::Instance()) ads->InitializeAdManager();

  AdMediation& mediation = AdMediation::Instance();
  mediation.OnInitialized([] {});
  mediation.SetSdkKey(Settings::Get("HEARTHSMITH_AD_SDK_KEY"));
  mediation.SetUserId(DeviceUniqueIdentifier());
  mediation.SetVerboseLogging(true);
  mediation.Initialize();

  Analytics::Instance().GameStarted();
  Analytics::Instance().HideDebugOverlay();

  InitAttribution(Settings::Get("HEARTHSMITH_ATTRIBUTION_TOKEN"));
  MakeScene(SceneName::Initialize);
}

void GameManager::InitAttribution(const std::string& appToken) {
  AttributionConfig config;
  config.appToken = appToken;
  config.environment = AttributionConfig::Environment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = AttributionConfig::LogLevel::Info;
  config.sendInBackground = true;
  GameObject* holder = NewGameObject("Attribution");
  holder->AddComponent<AttributionSdk>()->StartSdk(config);
}

void GameManager::RegisterScenePlans() {
  scenePlans.clear();
  // Only direct children are looked at. A child without a ScenePlan is logged and left out, and
  // the rest still register.
  for (Transform* child : transform()->children()) {
    if (auto* plan = child->gameObject()->GetComponent<ScenePlan>())
      scenePlans.push_back(plan);
    else
      Log::Error(child->gameObject()->name(), "에는 ScenePlan 이 없어서 등록할수 없습니다");
  }
}

void GameManager::RegisterAllSceneObjects() {
  allSceneObjects_.Clear();
  for (const Ref<ScenePlan>& plan : scenePlans)
    if (plan) allSceneObjects_.Register(plan->sceneObjects);
}

bool GameManager::SceneEquals(SceneName name) const {
  const ScenePlan* now = nowScenePlan.Get();
  return now && now->sceneName == name;
}

// With two plans for one scene the first child wins; null when no plan has the name.
ScenePlan* GameManager::GetScenePlan(SceneName name) const {
  for (const Ref<ScenePlan>& plan : scenePlans)
    if (plan && plan->sceneName == name) return plan.Get();
  return nullptr;
}

void GameManager::MakeScene(SceneName target) {
  // nowScenePlan is null before the first scene, so the first Initialize passes this check.
  if (SceneEquals(target)) {
    Log::Warning("현재 스텝과 같은 스텝으로 이동하려는 시도");
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->RefreshAllUI();
  ScenePlan* plan = GetScenePlan(target);
  // An unregistered target leaves the current scene in place, though the UI has been refreshed by
  // then.
  if (!plan) {
    Log::Error("no ScenePlan is registered for ", ToString(target));
    return;
  }
  plan->InitializeThisScenePlan();
  Application::CollectGarbage();
  // Set before the routine starts, since the routine's first step runs inside StartRoutine and may
  // call MakeScene itself. Entering Main, for example, goes on to StageSelect before this call
  // returns, and the same-scene check in that nested call must already see Main.
  nowScenePlan = plan;
  StartRoutine(MakeSceneRoutine(plan));
}

// Counts from 1: no finished plays gives level 1, 4 plays give level 5, and a scene without a
// DataController also reports 1.
int GameManager::LevelNumber() const {
  DataController* data = DataController::Instance();
  return (data ? data->StagePlayCount_LOCAL() : 0) + 1;
}

Routine GameManager::MakeSceneRoutine(Ref<ScenePlan> planRef) {
  SceneName scene;
  {
    // The raw plan pointer is confined to this block so that it cannot be used after a wait; only
    // the scene name is carried on.
    const ScenePlan* plan = planRef.Get();
    if (!plan) co_return;
    scene = plan->sceneName;
    Log::Debug("step : ", ToString(scene), "에 들어왔습니다");
    allSceneObjects_.Show(plan->sceneObjects);
  }

  // Managers are held as Refs and read at each use: any of them may be gone after a wait.
  const Ref<UIManager> ui = UIManager::Instance();
  switch (scene) {
    case SceneName::Initialize:
      if (StageManager* stage = stageManager.Get()) stage->PrepareMissionSwordSet();
      // The next level's first drawings are made on the GPU while the screen goes black.
      if (RenderPreparations* preparations = this->scene()->FindObjectOfType<RenderPreparations>())
        preparations->QueueAll();
      if (ui) co_await ui->BlackPanelRoutine(true, 1.f);
      if (TutorialManager* tutorials = TutorialManager::Instance())
        tutorials->SetOnTutorialOnlyOne(TutorialMent::None);
      // The old environment is emptied only after the black panel's wait, so the player does not
      // see it vanish.
      if (const StageManager* stage = stageManager.Get()) {
        StaticMethod::DestroyAllChildren(stage->stageEnv.Get());
        StaticMethod::DestroyAllChildren(stage->notImprotantEnv.Get());
      }
      // The old level goes at the end of this frame, the new one is built in the next: either is a
      // frame's worth of work on its own.
      co_await NextFrame();
      MakeScene(SceneName::Main);
      break;
    case SceneName::Main: MakeScene(SceneName::StageSelect); break;
    case SceneName::StageSelect:
      Analytics::Instance().LevelStarted(LevelNumber(), 1, 100);
      if (MissionManager* missions = MissionManager::Instance()) {
        MissionTarget* target = missions->nowMissionTarget();
        // A mission without a sword set cannot supply a blade, so a new one is picked. This has to
        // come before ConsistMap, which builds the level from the chosen mission.
        if (!target || !target->swordSet) missions->ReselectMissionByLevelProgressIndex();
        Log::Debug("미션선정중... level ", LevelNumber());
        missions->SetOnWithInitializePopUp(true);
      }
      // The level is built while the panel from Initialize still covers the screen, and the panel
      // is lifted afterwards. This case names no next scene, so the cycle rests here.
      if (StageManager* stage = stageManager.Get()) stage->ConsistMap();
      if (ui) co_await ui->BlackPanelRoutine(false, 1.f);
      break;
    case SceneName::InGame:
      // The whole level plays inside this wait; LevelClear follows once the last step and the
      // closing effect are done.
      if (stageManager) co_await stageManager->TotalStepRoutine();
      MakeScene(SceneName::LevelClear);
      break;
    case SceneName::LevelClear:
      Analytics::Instance().LevelCompleted(LevelNumber(), 1, 100);
      MakeScene(SceneName::LevelClearAfter);
      break;
    case SceneName::LevelClearAfter: {
      Log::Debug("LevelClearAfter 발동되었습니다.");
      int levelProgressIndex = 0;
      if (const DataController* data = DataController::Instance())
        levelProgressIndex = data->LevelProgressIndex_LOCAL();
      const Ref<AfterPopUpManager> after = AfterPopUpManager::Instance();
      if (after) co_await after->TotalAfterPopUpRoutine(levelProgressIndex);
      if (ui) co_await ui->BlackPanelRoutine(true, 1.f);
      MakeScene(SceneName::Initialize);
      break;
    }
  }
  co_await NextFrame();
}

void GameManager::LateUpdate() { FollowCameraAndLight(); }

void GameManager::FollowCameraAndLight() {
  if (isCameraManualControl) return;
  Camera* camera = mainCamera.Get();
  if (!camera) return;

  const StageManager* stage = stageManager.Get();
  const bool inGame = SceneEquals(SceneName::InGame);
  // The current step's plan during a level; the scene's otherwise (and before a step begins).
  const StepPlan* step = inGame && stage ? stage->nowStepPlan.Get() : nullptr;
  // A step plan and a scene plan are read through their common base, so all that follows works the
  // same for both.
  const PlanBase* holder = step ? static_cast<const PlanBase*>(step) : nowScenePlan.Get();
  if (!holder) return;
  const CameraPlan* plan = holder->NowCameraPlan();
  if (!plan) return;

  Transform* cameraTr = camera->transform();
  Vector3 target = plan->transform()->position();
  const Quaternion targetRot = plan->transform()->localRotation();
  const float dt = Time::deltaTime();
  Vector3 newPos;
  Quaternion newRot;

  if (SceneEquals(SceneName::StageSelect) && holder->cameraPlans.size() >= 2 && holder->cameraPlans[0] &&
      holder->cameraPlans[1]) {
    // A slow swing between the first two poses, one period every 1 / 0.0286 seconds.
    const float s = StaticMethod::SmoothPingPong(static_cast<float>(Time::time()) * 0.0286f);
    const Transform* a = holder->cameraPlans[0]->transform();
    const Transform* b = holder->cameraPlans[1]->transform();
    // The pose is set outright from the two plans and does not depend on where the camera was.
    // Fewer than two plans, or an empty slot among the first two, falls to the eased branch below.
    newPos = a->localPosition() + (b->localPosition() - a->localPosition()) * Clamp01(s);
    newRot = Slerp(a->localRotation(), b->localRotation(), s);
  } else {
    const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
    const BladeMold* bladeMold = sword ? sword->bladeMold.Get() : nullptr;
    // Example: plan (0, 3, -2), mold (1, 1, 0) and tool (3, 2, 4) give toTool (2, 0, 4) once its
    // height is dropped, and a target of (2, 4, 0). The tool's height therefore never lifts the
    // camera. A bladeMold that is not null implies a stage, so stage can be read here.
    if (step && step->stepName == StepName::Pouring && bladeMold && stage->nowToolsParent) {
      // The plan is an offset from the mold; keep to the horizontal midpoint of mold and tool.
      const Vector3 mold = bladeMold->transform()->position();
      Vector3 toTool = stage->nowToolsParent->transform()->position() - mold;
      toTool.y = 0.f;
      target = target + mold + 0.5f * toTool;
    }
    const Vector3 current = cameraTr->localPosition();
    // At speed 2.5 and a frame of 0.02 s the camera covers 0.05 of the remaining distance. The
    // clamp matters for long frames: from 0.4 s on the factor would pass 1 and overshoot the
    // target.
    newPos = current + (target - current) * Clamp01(plan->cameraPosSpeed * dt);
    newRot = Nlerp(cameraTr->localRotation(), targetRot, plan->cameraRotSpeed * dt);
  }
  cameraTr->SetPosition(newPos + cameraShakeOffset);
  cameraTr->SetLocalRotation(newRot);

  // A plan without a light plan leaves the light as it is. The speed is a share per frame, not
  // scaled by the frame time, so 1 puts the light on the pose at once.
  if (const LightPlan* light = holder->lightPlan.Get()) {
    Transform* lightTr = mainLight->transform();
    lightTr->SetLocalRotation(
        Nlerp(lightTr->localRotation(), light->transform()->localRotation(), light->lightRotSpeed));
  }
  if (useDynamicFov) {
    // Also a share per frame: with a standard of 60, an offset of 10 and a share of 0.25, a view
    // at 60 goes to 62.5, then to 64.375.
    camera->fieldOfView += (standardFov + plan->fovOffset - camera->fieldOfView) * Clamp01(fovLerpSpeed);
  }
}

Routine GameManager::AwaitMouseButtonDownRoutine() {
  while (!Input::GetMouseButtonDown(0)) co_await NextFrame();
}

Routine GameManager::AwaitGetKeyDownRoutine(KeyCode key) {
  while (!Input::GetKeyDown(key)) co_await NextFrame();
}

// Waits f seconds on every platform; no key is read.
Routine GameManager::AwaitSpaceIfEditor(float f) { co_await WaitSeconds(f); }

float GameManager::CalcVertivalFOV(float hFOVInDeg, float aspectRatio) {
  // Takes half the horizontal angle, divides its tangent by width over height, and doubles the
  // angle that results. For 90 degrees at 16:9 the tangent 1 becomes 0.5625, about 29.4 degrees,
  // so the result is about 58.7. The aspect ratio must not be zero.
  return 2.f * std::atan(std::tan(hFOVInDeg * 0.017453292f * 0.5f) / aspectRatio) * 57.29578f;
}

}  // namespace hs
