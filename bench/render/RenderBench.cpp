// The renderer's CPU side on the headless backend and the cost of particle simulation. The GL
// frame against a hand-written loop is bench_render_paired (RenderPairedBench.cpp).
#include <benchmark/benchmark.h>

#include "bench/render/RenderBenchScene.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace hs {
namespace {

// The renderer's CPU side alone on the headless backend: gathering, sorting, particle quads.
void BM_RendererFrameHeadless(benchmark::State& state) {
  RenderBenchScene bench;
  bench.scene.System<RenderSystem>().SetRecordHeadlessPasses(true);
  for (auto _ : state) bench.scene.Step(1.f / 60.f);
}
BENCHMARK(BM_RendererFrameHeadless)->Unit(benchmark::kMillisecond);

// Simulation alone: aging, gravity, drag and the removal pass, with no births or deaths.
void BM_ParticleSimulate(benchmark::State& state) {
  Scene scene;
  auto* ps = scene.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
  ps->main.maxParticles = static_cast<int>(state.range(0));
  ps->main.startLifetime = 1e9f;
  ps->main.gravityModifier = 1.f;
  ps->main.drag = 0.5f;
  ps->emission.rateOverTime = 0.f;
  ps->Emit(static_cast<int>(state.range(0)));
  for (auto _ : state) ps->Simulate(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000)->Arg(10000);

// Steady emission and expiry at 1,000 living particles, plus the camera-facing quads.
void BM_ParticleSimulateAndBuildQuads(benchmark::State& state) {
  Scene scene;
  auto* ps = scene.CreateGameObject("smoke")->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 1.f;
  ps->main.maxParticles = 2000;
  ps->emission.rateOverTime = 1000.f;
  ps->main.simulationSpace = ParticleSpace::World;
  for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
  DynamicMesh mesh;
  for (auto _ : state) {
    ps->Simulate(1.f / 60.f);
    mesh.Clear();
    ps->BuildGeometry({0, 0, -10}, {1, 0, 0}, {0, 1, 0}, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["alive"] = ps->particleCount();
  state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_ParticleSimulateAndBuildQuads);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
