// Cost of posing rigs: 100 animators on 10-bone rigs, in a crossfade (two clips sampled and
// blended per bone) and playing one state.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/core/Scene.h"

namespace hs {
namespace {

constexpr int kBones = 10;

// Every bone of the chain "Bone0/Bone1/.../Bone9" swinging, offset by `phase`.
std::shared_ptr<const AnimationClip> ChainClip(const char* name, float phase) {
  ClipBuilder clip(name);
  clip.Looping();
  std::string path;
  for (int b = 0; b < kBones; ++b) {
    path += (b ? "/Bone" : "Bone") + std::to_string(b);
    const float a = 10.f + phase + b;
    clip.Position(path, {{0.f, {0, 0.2f, 0}}, {0.5f, {0.02f, 0.21f, 0}}, {1.f, {0, 0.2f, 0}}});
    clip.Rotation(path, {{0.f, {a, 0, 0}}, {0.3f, {-a, a, 0}}, {0.7f, {a, -a, a}}, {1.f, {a, 0, 0}}});
  }
  return clip.Build();
}

std::shared_ptr<const AnimatorController> CrossfadeController(float duration) {
  AnimatorControllerDesc desc;
  desc.name = "Bench";
  desc.parameters = {{"Go", AnimatorParameterType::Trigger}};
  desc.states = {{"A", ChainClip("A", 0.f)}, {"B", ChainClip("B", 25.f)}};
  desc.states[0].transitions = {{"B", {{AnimatorConditionMode::If, "Go"}}, duration}};
  return *AnimatorController::Create(desc);
}

void RunRigs(benchmark::State& state, bool blending) {
  Scene scene;
  const auto controller = CrossfadeController(1e6f);  // a crossfade that outlasts the run
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* rig = scene.CreateGameObject("Rig");
    Transform* parent = rig->transform();
    for (int b = 0; b < kBones; ++b)
      parent = scene.CreateGameObject("Bone" + std::to_string(b), parent)->transform();
    auto* animator = rig->AddComponent<Animator>();
    animator->SetController(controller);
    if (blending) animator->SetTrigger("Go");
  }
  AnimatorSystem& system = scene.System<AnimatorSystem>();
  system.Animate(0.016f);  // binds the bones and starts the crossfade
  for (auto _ : state) system.Animate(0.016f);
  state.counters["per_animator"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AnimatorsInCrossfade(benchmark::State& state) { RunRigs(state, true); }
BENCHMARK(BM_AnimatorsInCrossfade)->Arg(100);

void BM_AnimatorsPlayingOneState(benchmark::State& state) { RunRigs(state, false); }
BENCHMARK(BM_AnimatorsPlayingOneState)->Arg(100);

}  // namespace
}  // namespace hs
