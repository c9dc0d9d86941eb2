// The time to bake one sword set (pieces, colliders, 2,000 surface points, handle point and the
// traced answer line), over the catalogue's real models. The templates are built once; each
// iteration bakes the next sword set of the catalogue in turn, as `hearthsmith bake` does.

#include <benchmark/benchmark.h>

#include "content/flow/GameLayers.h"
#include "content/items/CatalogueLoader.h"
#include "content/model/SwordSetBake.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs {
namespace {

void BM_BakeOneSwordSet(benchmark::State& state) {
  Result<CatalogueData> catalogue = LoadCatalogue(HS_BENCH_CONTENT_DIR "/data/catalogue.json");
  if (!catalogue) {
    state.SkipWithError(catalogue.error().c_str());
    return;
  }
  Scene scene;
  GameObject* templates = scene.CreateGameObject("Templates");
  templates->SetActive(false);
  content::SetGameLayers(*scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>());
  auto* resources = scene.CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
  BuildCatalogue(*catalogue, *resources, templates->transform());
  if (Result<Transform*> built = content::BuildSwordSetTemplates(*resources, templates->transform());
      !built) {
    state.SkipWithError(built.error().c_str());
    return;
  }
  std::vector<SwordSet*> swordSets;
  for (ItemData* item : resources->itemList_swordSet.AllItemDatas())
    swordSets.push_back(item->GetComponent<SwordSet>());
  size_t next = 0;
  for (auto _ : state) {
    content::BakedSwordSet baked = content::BakeSwordSetTemplate(*swordSets[next]);
    benchmark::DoNotOptimize(baked.data.answerLine.data());
    next = (next + 1) % swordSets.size();
  }
  state.counters["swordSets"] = static_cast<double>(swordSets.size());
}
BENCHMARK(BM_BakeOneSwordSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
