// `hearthsmith --demo grinding | handle | coating [--frames N] [--screenshot FILE]`: one of the last
// forging steps played on the game scene by a scripted finger, the blade prepared as the steps
// before leave it. Grinding sweeps the grinder along the hot blade; handle fits the paired handle
// and glows the sword up; coating holds the sword in the pot and lets it rise with its aura. The
// camera stands on the step's current pose.

#include <cstdio>
#include <functional>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Screen.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/HandleMakingZone.h"
#include "game/items/MissionManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/Ore.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

constexpr float kDt = 1.f / 60.f;

struct FinishingDemo {
  ScriptedInput finger;  // outlives the scene that reads it
  Scene scene;
  StageManager* stage = nullptr;
  uint64_t frame = 0;
  std::function<void(uint64_t frame, Vector2 screen)> script;
};

// The level built and shown on `step`, the mission pop-up away, the blade hot in its ore's colour
// with its lumps on, as pouring leaves it.
bool Prepare(FinishingDemo& demo, const Options& options, LevelType levelType, StepName step) {
  demo.scene.input().SetSource(&demo.finger);
  Result<GameSceneHandles> built = BuildGameScene(demo.scene, options.contentDir);
  if (!built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return false;
  }
  GameManager* game = built->gameManager;
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) demo.scene.Step(0.02f);
  MissionManager* missions = MissionManager::Instance();
  missions->nowMissionLevelType = levelType;
  *missions->nowMissionTarget() = missions->GetRandomMissionTarget(levelType);
  demo.stage = StageManager::Instance();
  demo.stage->ConsistMap();
  for (int i = 0; i < 60; ++i) demo.scene.Step(0.02f);  // the screen fades in
  missions->SetOnWithInitializePopUp(false);
  game->isCameraManualControl = true;

  StageManager* stage = demo.stage;
  stage->nowSelectedStepNames = {StepName::Pouring, StepName::Grinding, StepName::HandleMaking,
                                 StepName::BladeCoating};
  stage->MakeStepPlan(step);
  SwordSet* sword = stage->nowSwordSet.Get();
  Blade* blade = sword->blade.Get();
  blade->MakeBladeStatus(step);
  const Ore* ore = sword->PairedOre();
  const Color metal = ore ? ore->SharedMetalColor() : Color::Hex(0xb0c8e0);
  blade->SetMetalColor(metal);
  blade->SetMetalHeatingPerone(1.f);
  if (step == StepName::Grinding) {
    blade->MakeDirtyObjects(150);
    blade->bladeDirtyObjsParent->gameObject()->SetActive(true);
    for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
      lump->SetMetalColor(metal);
      lump->SetMetalHeatingPerone(1.f);
    }
  }
  return true;
}

int Run(FinishingDemo& demo, const Options& options) {
  if (!options.headless)
    return RunWindowed(demo.scene, options, nullptr, [&demo] {
      const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      demo.script(++demo.frame, screen);
      if (const StepPlan* plan = demo.stage->nowStepPlan.Get())
        if (const CameraPlan* pose = plan->NowCameraPlan()) pose->PreviewCameraPlan();
      return true;
    });
  const int frames = options.frames.value_or(3);
  for (int i = 0; i < frames; ++i) demo.scene.Step(options.fixedDt.value_or(kDt));
  std::printf("finishing demo: %d frames headless\n", frames);
  return 0;
}

// Down at the blade's base, then sweeps to its tip and back, a tenth of the screen to each side.
int RunGrindingDemo(const Options& options) {
  FinishingDemo demo;
  if (!Prepare(demo, options, LevelType::StandardStage, StepName::Grinding)) return 1;
  GrindingZone* zone = demo.stage->GrindingZone();
  zone->StartRoutine(zone->StepRoutine({}));
  demo.script = [&demo](uint64_t frame, Vector2 screen) {
    constexpr uint64_t kDown = 70;
    const uint64_t next = demo.scene.time().frameCount + 1;
    const Vector2 base(screen.x * 0.5f, screen.y * 0.5f);
    if (frame == kDown) demo.finger.Press(next, base);
    if (frame > kDown) {
      const float t = static_cast<float>(frame - kDown) / 60.f;
      demo.finger.Move(next, base + Vector2(std::sin(t * 5.f) * screen.x * 0.1f, -t * screen.y * 0.08f));
    }
  };
  return Run(demo, options);
}

int RunHandleDemo(const Options& options) {
  FinishingDemo demo;
  if (!Prepare(demo, options, LevelType::SpecialStage, StepName::HandleMaking)) return 1;
  HandleMakingZone* zone = demo.stage->HandleMakingZone();
  zone->StartRoutine(zone->StepRoutine({.levelType = LevelType::SpecialStage}));
  demo.script = [](uint64_t, Vector2) {};
  return Run(demo, options);
}

// Holds from the moment the sword hangs over the pot until it is under, then lets go.
int RunCoatingDemo(const Options& options) {
  FinishingDemo demo;
  if (!Prepare(demo, options, LevelType::StandardStage, StepName::BladeCoating)) return 1;
  BladeCoatingZone* zone = demo.stage->BladeCoatingZone();
  zone->InitializeZone();
  zone->StartRoutine(zone->StepRoutine({}));
  demo.script = [&demo](uint64_t frame, Vector2 screen) {
    const uint64_t next = demo.scene.time().frameCount + 1;
    const Vector2 at(screen.x * 0.5f, screen.y * 0.4f);
    if (frame == 70) demo.finger.Press(next, at);
    if (frame == 240) demo.finger.Release(next, at);
  };
  return Run(demo, options);
}

const DemoRegistration kGrinding("grinding", &RunGrindingDemo);
const DemoRegistration kHandle("handle", &RunHandleDemo);
const DemoRegistration kCoating("coating", &RunCoatingDemo);

}  // namespace
}  // namespace hs
