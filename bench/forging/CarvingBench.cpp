// One frame of the carving step on the shipped game scene (headless): the whole frame with the
// finger held (the laser travelling, the cut line growing, sparks and smoke playing, the gauge
// easing) and with the finger up (the laser hovering). bench_consist_map's BM_StageSelectFrame is
// the same scene's frame without a step running.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/CarvingZone.h"

namespace hs {
namespace {

constexpr float kDt = 0.02f;

struct CarvingScene {
  CarvingScene() {
    Log::SetMinLevel(LogLevel::Error);
    SaveStore::UseInMemory();
    scene.input().SetSource(&script);
    Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
    if (!built) std::abort();
    for (int i = 0; i < 1000 && !built->gameManager->SceneEquals(SceneName::StageSelect); ++i)
      scene.Step(kDt);
    StageManager* stage = StageManager::Instance();
    zone = stage->CarvingZone();
    stage->StartRoutine(zone->StepRoutine({}));
    for (int i = 0; i < 60; ++i) scene.Step(kDt);  // past the step's first second
  }
  // Keeps the cut from completing, so every measured frame is a cutting frame.
  void Rewind() {
    if (zone->laserProgressAccumTime < 4.5f) return;
    zone->laserProgressAccumTime = 0.f;
    zone->lineOnMold->SetPositionCount(0);
  }

  ScriptedInput script;
  Scene scene;
  CarvingZone* zone = nullptr;
};

void BM_CarvingFrameHeld(benchmark::State& state) {
  CarvingScene c;
  c.script.Press(c.scene.time().frameCount + 1, {270.f, 400.f});
  for (auto _ : state) {
    c.scene.Step(kDt);
    c.Rewind();
  }
  state.counters["cut line points"] = static_cast<double>(c.zone->lineOnMold->positionCount());
}

void BM_CarvingFrameUp(benchmark::State& state) {
  CarvingScene c;
  for (auto _ : state) c.scene.Step(kDt);
}

BENCHMARK(BM_CarvingFrameHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarvingFrameUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
