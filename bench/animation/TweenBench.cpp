// Cost of the curve evaluation behind every tween, and of a frame with many tweens running.

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoTransform.h"

namespace hs {
namespace {

void BM_CurveEvaluate(benchmark::State& state) {
  const AnimationCurve mountain = MakeStandardCurvePlans()[static_cast<size_t>(CurvName::Mountain)].animCurv;
  float t = 0.f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mountain.Evaluate(t));
    t = t >= 1.f ? 0.f : t + 0.013f;
  }
}
BENCHMARK(BM_CurveEvaluate);

// One frame of a scene in which every object runs a position and a scale tween.
void BM_TweenFrame(benchmark::State& state) {
  Scene scene;
  scene.CreateGameObject("Curves")->AddComponent<CurveManager>()->curvPlans = MakeStandardCurvePlans();
  for (int i = 0; i < state.range(0); ++i) {
    TamsoTransform* tamso = StaticMethod::TamsoTr(scene.CreateGameObject("Moved")->transform());
    tamso->SetPos(true, {1, 2, 3}, 1e6f, 0.f, CurvName::EaseInOut);
    tamso->SetScale(true, {2, 2, 2}, 1e6f, 0.f, CurvName::EaseOut);
  }
  scene.Step(0.02f);
  for (auto _ : state) scene.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace hs
