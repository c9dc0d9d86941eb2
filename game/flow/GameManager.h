#pragma once
// Owner of the main loop: registers the scene plans under it, starts the platform services, walks
// the scene cycle Initialize -> Main -> StageSelect -> InGame -> LevelClear -> LevelClearAfter ->
// Initialize (StageSelect -> Initialize when the mission is denied), and in LateUpdate eases the
// main camera and light toward the current plan.
//
//   GameManager::Instance()->MakeScene(SceneName::InGame);   // from the mission pop-up
//   GameManager::Instance()->CameraShake(0.05f, 0.05f);      // per hit
//
// Each scene's work is a routine started by MakeScene and never stopped from outside; a MakeScene
// made inside a scene's first step runs the next scene's first step before it returns.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/flow/SceneName.h"
#include "game/flow/ScenePlan.h"
#include "game/ui/VisibilitySet.h"

namespace hs {

class StageManager;

class GameManager final : public ComponentT<GameManager> {
 public:
  static GameManager* Instance();

  // Content.
  Ref<Light> mainLight;
  bool useDynamicFov = false;
  float standardFov = 60.f;    // degrees
  float fovLerpSpeed = 0.25f;  // fraction per frame
  bool isCameraManualControl = false;

  // Taken at creation and start-up.
  Ref<Camera> mainCamera;
  Ref<StageManager> stageManager;
  std::vector<Ref<ScenePlan>> scenePlans;
  Ref<ScenePlan> nowScenePlan;
  RoutineHandle nowCameraShakingRoutine;
  Vector3 cameraShakeOffset{0.f};

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void MakeScene(SceneName target);
  bool SceneEquals(SceneName name) const;
  ScenePlan* GetScenePlan(SceneName name) const;
  void RegisterScenePlans();
  void RegisterAllSceneObjects();
  const VisibilitySet& allSceneObjects() const { return allSceneObjects_; }

  void CameraShake(float shakeRadius, float shakeSec);

  Routine AwaitMouseButtonDownRoutine();
  Routine AwaitGetKeyDownRoutine(KeyCode key);
  Routine AwaitSpaceIfEditor(float f);
  static float CalcVertivalFOV(float hFOVInDeg, float aspectRatio);

  void VisitRefs(RefVisitor& v) override {
    v(mainLight, mainCamera, stageManager, scenePlans, nowScenePlan, nowCameraShakingRoutine,
      allSceneObjects_);
  }

 private:
  Routine MakeSceneRoutine(Ref<ScenePlan> plan);
  Routine CameraShakeRoutine(float shakeRadius, float shakeSec);
  void InitAttribution(const std::string& appToken);
  void FollowCameraAndLight();
  int LevelNumber() const;

  VisibilitySet allSceneObjects_;
};

}  // namespace hs
