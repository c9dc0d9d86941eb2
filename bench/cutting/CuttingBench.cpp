// Cost of one slash through a training dummy: slicing the mesh alone, and the whole cut of a scene
// object (slice, two piece objects with renderers, convex colliders and bodies, the target hidden).
// The argument is the dummy's segment count round its axis: 16 is a low-poly dummy, 64 a dense one.

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/cutting/CutPieces.h"
#include "engine/geometry/Lathe.h"
#include "engine/geometry/MeshSlicer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

// Foot, post, body, neck and head turned as one solid, 2.6 units tall.
std::shared_ptr<Mesh> Dummy(int segments) {
  const Vector2 profile[] = {{0.35f, 0.f},   {0.35f, 0.15f}, {0.12f, 0.2f},  {0.12f, 0.7f},  {0.45f, 0.78f},
                             {0.52f, 0.95f}, {0.55f, 1.2f},  {0.54f, 1.45f}, {0.48f, 1.65f}, {0.38f, 1.8f},
                             {0.15f, 1.9f},  {0.15f, 2.f},   {0.26f, 2.06f}, {0.32f, 2.18f}, {0.34f, 2.32f},
                             {0.31f, 2.45f}, {0.22f, 2.56f}, {0.f, 2.62f}};
  geometry::LatheOptions o;
  o.segments = segments;
  return geometry::Lathe(profile, o, "dummy");
}

// A slanted slash across the body, as a swipe from upper left to lower right gives.
const geometry::SlicePlane kSlash{{0.03f, 1.3f, 0.f}, {0.35f, 1.f, 0.f}};

void BM_SliceDummyMesh(benchmark::State& state) {
  const std::shared_ptr<Mesh> dummy = Dummy(static_cast<int>(state.range(0)));
  int above = 0, below = 0;
  for (auto _ : state) {
    Result<geometry::SlicedMesh> cut = geometry::SliceMesh(*dummy, kSlash);
    above = cut->positive->triangleCount();
    below = cut->negative->triangleCount();
    benchmark::DoNotOptimize(cut);
  }
  state.counters["input tris"] = dummy->triangleCount();
  state.counters["upper piece tris"] = above;
  state.counters["lower piece tris"] = below;
}
BENCHMARK(BM_SliceDummyMesh)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_CutDummyObject(benchmark::State& state) {
  Scene scene;
  scene.System<PhysicsWorld>();
  const std::shared_ptr<Mesh> dummy = Dummy(static_cast<int>(state.range(0)));
  const auto wood = Material::Create(ShaderKind::Toon);
  // The segment's plane holds +z, so a slash in the x-y plane gives the same plane as kSlash.
  const Vector3 start{-2.f, 1.3f + 0.7f, 0.f}, end{2.f, 1.3f - 0.7f, 0.f};
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* target = scene.CreateGameObject("dummy");
    target->AddComponent<MeshFilter>()->SetSharedMesh(dummy);
    target->AddComponent<MeshRenderer>()->SetSharedMaterial(wood);
    auto* cuttable = target->AddComponent<CuttableTarget>();
    state.ResumeTiming();
    std::vector<GameObject*> pieces = CutAlongSegment(*cuttable, start, end);
    state.PauseTiming();
    for (GameObject* piece : pieces) DestroyImmediate(piece);
    DestroyImmediate(target);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CutDummyObject)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
