/*
 * Builds the complete game scene, steps it by hand until the stage selection is reached, then
 * rebuilds the level for the asked type and enters play on it. The managers are reached through
 * their singletons, so the scene has to be built first, and the mission's type and target are set
 * before the map is built from them. The registered demos share one runner, which opens a window
 * or steps a few frames headless.
 */
#include "app/demos/StageDemo.h"

#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "content/GameScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/items/MissionManager.h"

namespace hs {

Result<void> BuildStageDemo(Scene& scene, const std::filesystem::path& contentDir, LevelType levelType) {
  Result<GameSceneHandles> built = BuildGameScene(scene, contentDir);
  if (!built) return Error{built.error()};
  GameManager* game = built->gameManager;
  constexpr float kDt = 0.02f;
  // The wait is bounded: 1000 steps of 0.02 s are 20 simulated seconds. The check after the loop
  // tells a scene that arrived from one that ran out of steps.
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(kDt);
  if (!game->SceneEquals(SceneName::StageSelect)) return Error{"the game did not reach StageSelect"};

  // The level is rebuilt for the asked type, as a mission of that type would have it.
  MissionManager* missions = MissionManager::Instance();
  StageManager* stage = StageManager::Instance();
  missions->nowMissionLevelType = levelType;
  *missions->nowMissionTarget() = missions->GetRandomMissionTarget(levelType);
  stage->ConsistMap();
  for (int i = 0; i < 60; ++i) scene.Step(kDt);  // the screen fades in
  game->MakeScene(SceneName::InGame);

  game->isCameraManualControl = true;
  // Without a step plan or a camera plan the camera keeps the pose it has, and the build still
  // succeeds.
  if (const CameraPlan* pose = stage->nowStepPlan ? stage->nowStepPlan->NowCameraPlan() : nullptr)
    pose->PreviewCameraPlan();
  return {};
}

namespace {

// The level type is a template argument because a registration takes a plain function of the
// options, with no room for a further parameter.
template <LevelType kType>
int RunStageDemo(const Options& options) {
  Scene scene;
  if (Result<void> built = BuildStageDemo(scene, options.contentDir, kType); !built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  if (!options.headless) return RunWindowed(scene, options);
  const int frames = options.frames.value_or(3);
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  std::printf("stage demo: %d frames headless, steps %zu\n", frames,
              StageManager::Instance()->nowSelectedStepNames.size());
  return 0;
}

const DemoRegistration kWood("stage-wood", &RunStageDemo<LevelType::StandardStage>);
const DemoRegistration kRock("stage-rock", &RunStageDemo<LevelType::SpecialStage>);
const DemoRegistration kGold("stage-gold", &RunStageDemo<LevelType::BonusStage>);

}  // namespace
}  // namespace hs
