#pragma once
// Owner of the main loop: registers the scene plans under it, starts the platform services, walks
// the scene cycle Initialize -> Main -> StageSelect -> InGame -> LevelClear -> LevelClearAfter ->
// Initialize (StageSelect -> Initialize when the mission is denied), and in LateUpdate eases the
// main camera and light toward the current plan, plus the jolt GameFlow keeps. Lower folders
// reach it as GameFlow (MakeScene, CameraShake, mainCamera).
//
//   GameManager::Instance()->MakeScene(SceneName::InGame);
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
#include "game/common/GameFlow.h"
#include "game/common/SceneName.h"
#include "game/flow/ScenePlan.h"
#include "game/ui/VisibilitySet.h"

namespace hs {

class StageManager;

class GameManager final : public ComponentT<GameManager, GameFlow> {
 public:
  static GameManager* Instance();

  // Content.
  Ref<Light> mainLight;
  bool useDynamicFov = false;
  float standardFov = 60.f;    // degrees
  float fovLerpSpeed = 0.25f;  // fraction per frame
  bool isCameraManualControl = false;

  // Taken at creation and start-up (and the main camera, in GameFlow).
  Ref<StageManager> stageManager;
  std::vector<Ref<ScenePlan>> scenePlans;
  Ref<ScenePlan> nowScenePlan;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void MakeScene(SceneName target) override;
  bool SceneEquals(SceneName name) const;
  ScenePlan* GetScenePlan(SceneName name) const;
  void RegisterScenePlans();
  void RegisterAllSceneObjects();
  const VisibilitySet& allSceneObjects() const { return allSceneObjects_; }

  Routine AwaitMouseButtonDownRoutine();
  Routine AwaitGetKeyDownRoutine(KeyCode key);
  Routine AwaitSpaceIfEditor(float f);
  static float CalcVertivalFOV(float hFOVInDeg, float aspectRatio);

  void VisitRequiredRefs(RequiredRefs& r) const override { r("mainLight", mainLight); }
  void VisitRefs(RefVisitor& v) override {
    GameFlow::VisitRefs(v);
    v(mainLight, stageManager, scenePlans, nowScenePlan, allSceneObjects_);
  }

 private:
  Routine MakeSceneRoutine(Ref<ScenePlan> plan);
  void InitAttribution(const std::string& appToken);
  void FollowCameraAndLight();
  int LevelNumber() const;

  VisibilitySet allSceneObjects_;
};

}  // namespace hs
