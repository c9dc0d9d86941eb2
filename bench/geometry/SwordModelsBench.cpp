// Cost of the sword models: triangulating one blade outline, and building one sword set's blade,
// mold and cutting part. Arguments are sword-set unique indices: 0 is the plainest outline, 10
// (the wavy rapier) the one with the most points.

#include <benchmark/benchmark.h>

#include "content/model/BladeDesigns.h"
#include "content/model/SwordModels.h"
#include "engine/geometry/Triangulate.h"

namespace hs {
namespace {

void BM_TriangulateOutline(benchmark::State& state) {
  const content::BladeDesign design = *content::FindBladeDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(geometry::Triangulate(design.outline));
  state.counters["points"] = static_cast<double>(design.outline.size());
}
BENCHMARK(BM_TriangulateOutline)->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_TriangulateMoldTop(benchmark::State& state) {
  // The mold's top face: the block's rim with the blade's outline as a hole.
  const content::BladeDesign design = *content::FindBladeDesign(static_cast<int>(state.range(0)));
  const geometry::Polygon2 rim = {{-3.f, -1.5f}, {3.f, -1.5f}, {3.f, 1.5f}, {-3.f, 1.5f}};
  const geometry::Polygon2 holes[] = {design.outline};
  for (auto _ : state) benchmark::DoNotOptimize(geometry::Triangulate(rim, holes));
}
BENCHMARK(BM_TriangulateMoldTop)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_BuildSwordModel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  size_t triangles = 0;
  for (auto _ : state) {
    Result<content::SwordModel> model = content::BuildSwordModel(index);
    triangles = static_cast<size_t>(model->blade->triangleCount() + model->mold->triangleCount() +
                                    model->cuttingPart->triangleCount());
    benchmark::DoNotOptimize(model);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildSwordModel)->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_BuildHandleModel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::BuildHandleModel(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BuildHandleModel)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
