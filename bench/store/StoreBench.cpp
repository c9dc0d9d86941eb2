// Player state through DataController, where every read and write goes to the SQLite file (in
// $TMPDIR; writes are synced commits), and the cost of one whole mission choice with the shipped
// catalogue.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/items/ItemContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

// The managers over a save file in a fresh temporary folder.
class Game {
 public:
  Game() {
    dir_ = (std::filesystem::temp_directory_path() / "hs-bench-XXXXXX").string();
    if (!mkdtemp(dir_.data()) || !SaveStore::UseDataDirectory(dir_).ok()) std::abort();
    scene_.CreateGameObject("UIManager")->AddComponent<UIManager>();
    auto* bar = scene_.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
    GameObject* holder = scene_.CreateGameObject("ResourceManager");
    holder->SetActive(false);
    resources = holder->AddComponent<ResourceManager>();
    if (!LoadItemContent(HS_BENCH_CONTENT_DIR, *resources, *bar, nullptr).ok()) std::abort();
    holder->SetActive(true);
    data = scene_.CreateGameObject("DataController")->AddComponent<DataController>();
    missions = scene_.CreateGameObject("MissionManager")->AddComponent<MissionManager>();
  }
  ~Game() {
    SaveStore::UseInMemory();
    std::filesystem::remove_all(dir_);
  }

  DataController* data;
  ResourceManager* resources;
  MissionManager* missions;

 private:
  std::string dir_;
  Scene scene_;
};

void BM_DataControllerReadCoins(benchmark::State& state) {
  Game game;
  game.data->SetCoin_LOCAL(120);
  for (auto _ : state) benchmark::DoNotOptimize(game.data->Coin_LOCAL());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataControllerReadCoins);

void BM_DataControllerReadLevelProgressIndex(benchmark::State& state) {
  Game game;
  game.data->SetLevelProgressIndex_LOCAL(3);
  for (auto _ : state) benchmark::DoNotOptimize(game.data->LevelProgressIndex_LOCAL());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataControllerReadLevelProgressIndex);

void BM_ItemDataIsOwned(benchmark::State& state) {
  Game game;
  ItemData* ore = game.resources->itemList_ore.GetItemData(3);
  for (auto _ : state) benchmark::DoNotOptimize(ore->IsOwned());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemDataIsOwned);

// One synced commit per call.
void BM_DataControllerWriteCoins(benchmark::State& state) {
  Game game;
  int coins = 0;
  for (auto _ : state) game.data->SetCoin_LOCAL(++coins);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataControllerWriteCoins)->UseRealTime();

// A later standard level: every standard item's advert availability is read from the store.
void BM_MissionChoiceLaterLevel(benchmark::State& state) {
  Game game;
  game.data->SetStagePlayCount_LOCAL(5);
  game.data->SetLevelProgressIndex_LOCAL(3);
  Random::Seed(1);
  for (auto _ : state) game.missions->ReselectMissionByLevelProgressIndex();
}
BENCHMARK(BM_MissionChoiceLaterLevel)->UseRealTime();

// The first level also writes two owned flags.
void BM_MissionChoiceFirstLevel(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.missions->ReselectMissionByLevelProgressIndex();
}
BENCHMARK(BM_MissionChoiceFirstLevel)->UseRealTime();

void BM_MissionChoiceSpecialLevel(benchmark::State& state) {
  Game game;
  game.data->SetStagePlayCount_LOCAL(5);
  game.data->SetLevelProgressIndex_LOCAL(4);  // the shipped cycle's special slot
  for (auto _ : state) game.missions->ReselectMissionByLevelProgressIndex();
}
BENCHMARK(BM_MissionChoiceSpecialLevel)->UseRealTime();

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  hs::Log::SetMinLevel(hs::LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
