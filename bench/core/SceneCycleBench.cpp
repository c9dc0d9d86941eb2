// Frames per second of the headless game scene with 10,000 idle objects and 1,000 running
// routines, while the scene cycle runs.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs {
namespace {

class Ticker : public ComponentT<Ticker> {
 public:
  int ticks = 0;
  // Half wait a frame at a time, half sleep in short second waits: both kinds of frame wait.
  Routine TickRoutine(bool bySeconds) {
    for (;;) {
      ++ticks;
      if (bySeconds)
        co_await WaitSeconds(0.05f);
      else
        co_await NextFrame();
    }
  }
};

void BM_SceneCycleFrame(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  Scene scene;
  if (!BuildGameScene(scene, HS_BENCH_CONTENT_DIR).ok()) std::abort();
  const int idleObjects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  Transform* idleRoot = scene.CreateGameObject("Idle")->transform();
  for (int i = 0; i < idleObjects; ++i) {
    // A shallow hierarchy like a real scene's props.
    Transform* parent = i % 10 == 0 ? idleRoot : idleRoot->GetChild(idleRoot->childCount() - 1);
    scene.CreateGameObject("prop", parent);
  }
  Transform* routineRoot = scene.CreateGameObject("Routines")->transform();
  for (int i = 0; i < routines; ++i) {
    auto* ticker = scene.CreateGameObject("ticker", routineRoot)->AddComponent<Ticker>();
    ticker->StartRoutine(ticker->TickRoutine(i % 2 == 0));
  }
  for (auto _ : state) scene.Step(1.f / 60.f);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}

BENCHMARK(BM_SceneCycleFrame)->Args({0, 0})->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
