// Time to build one level (StageManager::ConsistMap) on the shipped game scene: the step list, ten
// fresh zones, the map style, the working sword set and the step bar, plus the end-of-frame
// destruction of the previous level's zones and sword set that each build queues.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"

namespace hs {
namespace {

void BM_ConsistMap(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  SaveStore::UseInMemory();
  Scene scene;
  Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
  if (!built) std::abort();
  GameManager* game = built->gameManager;
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  StageManager* stage = StageManager::Instance();
  for (auto _ : state) {
    stage->ConsistMap();
    scene.Step(0.02f);  // the old level's objects go at the end of the frame
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}

// The frame alone, for subtracting from the figure above.
void BM_StageSelectFrame(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  SaveStore::UseInMemory();
  Scene scene;
  Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
  if (!built) std::abort();
  GameManager* game = built->gameManager;
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  for (auto _ : state) scene.Step(0.02f);
}

BENCHMARK(BM_ConsistMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageSelectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
