// One frame of the shipped game with the blade list open and every sword set of the catalogue on
// it (owned, locked and the video offer, each button's badge routine running), against the same
// frame with the list closed; and the cost of rebuilding that list for a level.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

struct ListScene {
  Scene scene;
  ItemScrollView* list = nullptr;
  ItemDataList items;

  ListScene() {
    Log::SetMinLevel(LogLevel::Error);
    SaveStore::UseInMemory();
    Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
    if (!built) std::abort();
    for (int i = 0; i < 1000 && !built->gameManager->SceneEquals(SceneName::StageSelect); ++i)
      scene.Step(0.02f);
    MissionManager* missions = MissionManager::Instance();
    missions->SetOnWithInitializePopUp(false);
    items = ResourceManager::Instance()->itemList_swordSet.AllItemDatas();
    missions->nowMissionTarget()->swordSet = items[6];
    missions->nowMissionItemType = ItemType::SwordSet;
    list = UIManager::Instance()->GetItemScrollViewPlan(ItemType::SwordSet)->itemScrollView.Get();
    list->InitializeSimpleScrollView(ItemType::SwordSet, items);
    for (int i = 0; i < 60; ++i) scene.Step(0.02f);
  }
};

void BM_ItemListFrame(benchmark::State& state) {
  ListScene s;
  const bool open = state.range(0) != 0;
  s.list->SetOn(open, open, false);
  for (auto _ : state) s.scene.Step(0.02f);
  state.counters["buttons"] = static_cast<double>(s.list->nowItemBtns.size());
  state.SetLabel(open ? "list open" : "list closed");
}

void BM_ItemListRebuild(benchmark::State& state) {
  ListScene s;
  for (auto _ : state) {
    s.list->InitializeSimpleScrollView(ItemType::SwordSet, s.items);
    s.scene.Step(0.02f);  // the old buttons go at the end of the frame
  }
}

BENCHMARK(BM_ItemListFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemListRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
