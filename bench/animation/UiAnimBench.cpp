// Frame cost of UI show animations: a canvas of panels whose SimpleAnims all play their On curves
// (scale, alpha and a slide) in the same frame, against the same canvas at rest. The difference
// divided by the element count is the cost of one animating SimpleAnim.

#include <benchmark/benchmark.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/anim/CurveManager.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/StandardCurves.h"

namespace hs {
namespace {

using Situation = AnimCurv_SituationEnum;
using ControlThing = AnimCurv_ControlThingEnum;

AnimCurvPlan PopPlan(Situation situation, float from, float to) {
  // Slow enough that nothing finishes while the benchmark runs.
  constexpr float kSpeed = 1e-6f;
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = {
      {ControlThing::LocalScale, AnimationCurve::EaseInOut(0, from, 1, to), 0.f, kSpeed},
      {ControlThing::Alpha, AnimationCurve::Linear(0, from, 1, to), 0.f, kSpeed},
      {ControlThing::PositionY, AnimationCurve::EaseInOut(0, -200 * to, 1, -200 * from), 0.f, kSpeed}};
  return plan;
}

struct Panels {
  explicit Panels(int count) {
    Screen::SetSize(540, 960);
    scene.CreateGameObject("Curves")->AddComponent<CurveManager>()->curvPlans = MakeStandardCurvePlans();
    GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < count; ++i) {
      GameObject* card = NewUiObject("Card", root->transform());
      card->GetComponent<RectTransform>()->SetSizeDelta({200, 120});
      card->AddComponent<Image>();
      card->SetActive(false);
      auto* anim = card->AddComponent<SimpleAnim>();
      anim->animCurvPlans = {PopPlan(Situation::On, 0, 1), PopPlan(Situation::Off, 1, 0)};
      card->SetActive(true);
      anims.push_back(anim);
    }
    scene.Step(0.02f);
  }
  Scene scene;
  std::vector<SimpleAnim*> anims;
};

void BM_SimpleAnimShowingFrame(benchmark::State& state) {
  Panels panels(static_cast<int>(state.range(0)));
  for (SimpleAnim* anim : panels.anims) anim->SetAnim(true, false);
  for (auto _ : state) panels.scene.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimpleAnimShowingFrame)->Arg(200);

void BM_SimpleAnimRestingFrame(benchmark::State& state) {
  Panels panels(static_cast<int>(state.range(0)));
  for (SimpleAnim* anim : panels.anims) anim->SetEndStatus();
  for (auto _ : state) panels.scene.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimpleAnimRestingFrame)->Arg(200);

}  // namespace
}  // namespace hs
