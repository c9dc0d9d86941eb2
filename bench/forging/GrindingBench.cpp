// One headless frame of the game scene in the grinding step with the finger held and sweeping,
// all 150 lumps still on the blade (their grinding life is made endless, so none comes off and the
// two sphere casts meet the full crust every frame).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/GrindingZone.h"
#include "game/items/MissionManager.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

constexpr float kDt = 1.f / 60.f;

void BM_GrindingFrame(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  SaveStore::UseInMemory();
  ScriptedInput finger;
  Scene scene;
  scene.input().SetSource(&finger);
  Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
  if (!built) std::abort();
  for (int i = 0; i < 1000 && !built->gameManager->SceneEquals(SceneName::StageSelect); ++i)
    scene.Step(0.02f);
  MissionManager* missions = MissionManager::Instance();
  *missions->nowMissionTarget() = missions->GetRandomMissionTarget(LevelType::StandardStage);
  StageManager* stage = StageManager::Instance();
  stage->ConsistMap();
  stage->nowSelectedStepNames = {StepName::Pouring, StepName::Grinding, StepName::HandleMaking};
  stage->MakeStepPlan(StepName::Grinding);
  Blade* blade = stage->nowSwordSet->blade.Get();
  blade->MakeBladeStatus(StepName::Grinding);
  blade->MakeDirtyObjects(150);
  blade->bladeDirtyObjsParent->gameObject()->SetActive(true);
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) lump->grindingHpRange = {1e9f, 1e9f};
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) lump->nowGrindingHP = 1e9f;
  GrindingZone* zone = stage->GrindingZone();
  zone->StartRoutine(zone->StepRoutine({}));
  for (int i = 0; i < 60; ++i) scene.Step(kDt);  // the blade slides under the grinder

  const Vector2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
  finger.Press(scene.time().frameCount + 1, centre);
  scene.Step(kDt);
  float t = 0.f;
  for (auto _ : state) {
    t += kDt;
    finger.Move(scene.time().frameCount + 1,
                centre + Vector2(std::sin(t * 11.f) * 0.07f, std::sin(t * 3.1f) * 0.32f) *
                             static_cast<float>(Screen::width()));
    scene.Step(kDt);
  }
  int present = 0;
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) present += lump && !lump->isCastAway;
  state.counters["lumps"] = present;
}
BENCHMARK(BM_GrindingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
