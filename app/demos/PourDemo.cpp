/*
 * Plays the pouring step by itself: it builds the game scene, steps it to a ready level, prepares
 * the blade as earlier steps leave it and starts the zone's routine. Before each later step the
 * bot's strategy moves a scripted finger and the camera is put in place again. It runs in a window
 * or headless, where it prints how full the blade got.
 */
#include "app/demos/PourDemo.h"

#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "app/bot/Finger.h"
#include "app/bot/PouringStrategy.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/flow/CameraPlan.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/ToolsParent.h"
#include "game/items/MissionManager.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

// Holds the camera where the step's follow would: the plan's offset from the mold, moved halfway
// to the tool rig.
void PlaceCamera(const StageManager& stage) {
  // Needs the plan, sword, camera and tool rig; while one is absent the camera stays where it is.
  const StepPlan* plan = stage.GetStepPlan(StepName::Pouring);
  const CameraPlan* pose = plan ? plan->NowCameraPlan() : nullptr;
  const SwordSet* sword = stage.nowSwordSet.Get();
  Camera* camera = Camera::main();
  if (!pose || !sword || !camera || !stage.nowToolsParent) return;
  const Vector3 mold = sword->bladeMold->transform()->position();
  Vector3 half = stage.nowToolsParent->transform()->position() - mold;
  // Dropping the height keeps the camera's base level with the mold. A mold at (0, 1, 0) and tools
  // at (2, 3, 4) give (1, 1, 2), to which the pose's offset is added.
  half.y = 0.f;
  camera->transform()->SetPosition(mold + half * 0.5f + pose->transform()->localPosition());
  camera->transform()->SetRotation(pose->transform()->localRotation());
}

int RunPourDemo(const Options& options) {
  Scene scene;
  ScriptedInput script;
  scene.input().SetSource(&script);
  Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir);
  if (!built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  GameManager* game = built->gameManager;
  // Stops as soon as stage select is reached, or after 1000 steps, 20 simulated seconds.
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  for (int i = 0; i < 60; ++i) scene.Step(0.02f);  // the level is built and the screen fades in
  StageManager* stage = StageManager::Instance();
  game->isCameraManualControl = true;
  MissionManager* missions = MissionManager::Instance();
  missions->MissionPopUpPanelOn(false, missions->nowMissionLevelType);
  stage->MakeStepPlan(StepName::Pouring);
  stage->nowSwordSet->blade->MakeBladeStatus(StepName::Pouring);
  // Carved out, as the carving step leaves it.
  if (BladeCuttingPart* part = stage->nowSwordSet->bladeCuttingPart.Get())
    part->gameObject()->SetActive(false);
  stage->StartRoutine(stage->PouringZone()->StepRoutine({}));
  bot::Finger finger(script);
  bot::PouringStrategy strategy;
  strategy.Begin();
  const auto beforeStep = [&] {
    // The finger is set to the number of the frame about to run, so this must come before Play and
    // before the scene steps.
    finger.SetFrame(scene.time().frameCount + 1);
    bot::BotContext context{scene, finger};
    strategy.Play(context);
    PlaceCamera(*stage);
    return true;
  };
  if (!options.headless) return RunWindowed(scene, options, nullptr, beforeStep);
  const int frames = options.frames.value_or(3);
  // beforeStep sits in the condition so that it runs ahead of each step, as the windowed run does
  // through its callback.
  for (int i = 0; i < frames && beforeStep(); ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  std::printf("pour demo: %d frames headless, filled %.2f\n", frames,
              stage->nowSwordSet->blade->WaterFilledPerone());
  return 0;
}

const DemoRegistration kPourDemo("pour", &RunPourDemo);

}  // namespace
}  // namespace hs
