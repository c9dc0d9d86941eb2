/*
 * Runs the player bot one frame at a time. Think asks Look for the scene and, during InGame, the
 * forging step; a change goes through Enter, and then the strategy StrategyFor finds in the book
 * moves the finger. Enter also keeps the level record: it opens on arrival at StageSelect and is
 * reported, counted and dropped when LevelClearAfter gives way to Initialize. Once the status
 * leaves Playing, Think returns at once.
 */
#include "app/bot/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/bot/AfterPopUpStrategy.h"
#include "app/bot/StageSelectStrategy.h"
#include "app/bot/StepStrategies.h"
#include "engine/core/Scene.h"
#include "game/common/StepName.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/AfterPopUp_GaugeGet.h"
#include "game/ui/AfterPopUp_SwordComparison.h"

namespace hs::bot {
namespace {

// What the store holds after a level, for the level line.
std::vector<const ItemData*> OwnedItems() {
  const ResourceManager* resources = ResourceManager::Instance();
  // Pointers to the manager's own items, kept in the level record until the level ends, so the
  // items have to stay alive that long.
  std::vector<const ItemData*> owned;
  if (resources)
    for (const ItemData* item : resources->AllItemDatas())
      if (item->IsOwned()) owned.push_back(item);
  return owned;
}

// "SwordSet#5,Ore#3", or "none".
std::string Gained(const std::vector<const ItemData*>& before, const std::vector<const ItemData*>& after) {
  std::string out;
  for (const ItemData* item : after) {
    // Items are told apart by address, not by type and index; one that was owned before and is
    // gone now is not mentioned.
    if (std::find(before.begin(), before.end(), item) != before.end()) continue;
    if (!out.empty()) out += ',';
    out += std::string(ToString(item->itemType)) + "#" + std::to_string(item->uniqueIndex);
  }
  return out.empty() ? "none" : out;
}

// The parts of the made sword that matched the mission, as the comparison showed them.
int MissionMatches() {
  const AfterPopUpManager* after = AfterPopUpManager::Instance();
  const AfterPopUp_SwordComparison* comparison = after ? after->afterPopUp_SwordComparison.Get() : nullptr;
  // Without the pop-ups the count reads 0, just as when no part passed.
  if (!comparison) return 0;
  return static_cast<int>(std::count_if(comparison->swordComparisonDatas.begin(),
                                        comparison->swordComparisonDatas.end(),
                                        [](const SwordComparisonData& part) { return part.isPassed; }));
}

// Walks the sword-set list alone, so cleared items of other kinds do not count; 0 without a
// resource manager.
int ClearedSwordSets() {
  const ResourceManager* resources = ResourceManager::Instance();
  int cleared = 0;
  if (resources)
    for (const ItemData* item : resources->itemList_swordSet.AllItemDatas())
      cleared += item->IsCleared() ? 1 : 0;
  return cleared;
}

}  // namespace

StrategyBook DefaultStrategies() {
  StrategyBook book;
  book.scenes[SceneName::StageSelect] = std::make_unique<StageSelectStrategy>();
  book.scenes[SceneName::LevelClearAfter] = std::make_unique<AfterPopUpStrategy>();
  // Every step's strategy is named after it: <Step>Strategy.
#define HS_STEP_STRATEGY(step, value) book.steps[StepName::step] = std::make_unique<step##Strategy>();
  // For a step named Wielding this files a WieldingStrategy under StepName::Wielding, so a name
  // added to the step list does not compile until its strategy class exists.
  HS_STEP_NAMES(HS_STEP_STRATEGY)
#undef HS_STEP_STRATEGY
  return book;
}

// The finger keeps a reference to script, which must outlive this object; the book's strategies
// are owned here from now on.
Autoplay::Autoplay(ScriptedInput& script, StrategyBook book, Limits limits)
    : finger_(script), book_(std::move(book)), limits_(limits) {}

// Without a scene plan the result is empty and equals the initial where_, so at the start no
// change is seen and just the watchdog's clock runs.
Autoplay::Where Autoplay::Look() {
  Where where;
  const GameManager* game = GameManager::Instance();
  const ScenePlan* plan = game ? game->nowScenePlan.Get() : nullptr;
  if (!plan) return where;
  where.scene = plan->sceneName;
  // InGame without a step plan leaves the step empty, which counts as a place of its own with its
  // own clock.
  if (plan->sceneName == SceneName::InGame)
    if (const StageManager* stage = StageManager::Instance(); stage && stage->nowStepPlan)
      where.step = stage->NowStepName();
  return where;
}

std::string Autoplay::Describe(const Where& where) const {
  std::string out = std::string("scene ") + (where.scene ? ToString(*where.scene) : "none");
  if (where.step) out += std::string(" step ") + ToString(*where.step);
  return out;
}

// A step is looked up among the steps alone, with no fallback to a strategy for InGame itself;
// null means the place is waited out.
Strategy* Autoplay::StrategyFor(const Where& where) const {
  if (where.step) {
    auto it = book_.steps.find(*where.step);
    return it == book_.steps.end() ? nullptr : it->second.get();
  }
  if (!where.scene) return nullptr;
  auto it = book_.scenes.find(*where.scene);
  return it == book_.scenes.end() ? nullptr : it->second.get();
}

// Called by Think only when the place has changed; until where_ is assigned below, it still names
// the place being left.
void Autoplay::Enter(const Where& now, uint64_t frame) {
  const DataController* data = DataController::Instance();
  const int coins = data ? data->Coin_LOCAL() : 0;
  if (now.scene == SceneName::StageSelect && where_.scene != SceneName::StageSelect) {
    const MissionManager* missions = MissionManager::Instance();
    level_ = LevelRecord{.slot = data ? data->LevelProgressIndex_LOCAL() : 0,
                         .levelType = missions ? missions->nowMissionLevelType : LevelType::StandardStage,
                         .coinsBefore = coins,
                         .startFrame = frame,
                         .ownedBefore = OwnedItems()};
  }
  // Counts arrivals, not distinct steps: a step come back to after another one counts again.
  if (now.step && level_) ++level_->steps;
  // A level counts only if its record was opened at StageSelect; a run that starts in a later
  // scene reports nothing for that level.
  if (where_.scene == SceneName::LevelClearAfter && now.scene == SceneName::Initialize && level_) {
    ++completedLevels_;
    const std::vector<const ItemData*> owned = OwnedItems();
    char line[240];
    std::snprintf(line, sizeof line,
                  "autoplay: level %d slot %d %s steps %d coins %d -> %d frames %llu played %d gauge %d%% "
                  "owned %zu cleared %d matches %d gained ",
                  completedLevels_, level_->slot, ToString(level_->levelType), level_->steps,
                  level_->coinsBefore, coins, static_cast<unsigned long long>(frame - level_->startFrame),
                  data ? data->StagePlayCount_LOCAL() : 0,
                  static_cast<int>(AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local() * 100.f),
                  owned.size(), ClearedSwordSets(), MissionMatches());
    // The gained list is appended outside the fixed buffer because its length grows with the
    // items.
    report(line + Gained(level_->ownedBefore, owned));
    level_.reset();
    // The count was raised above, so with a limit of 1 the first completed level ends the run.
    if (limits_.levels && completedLevels_ >= *limits_.levels) status_ = Status::Done;
  }
  // Has to come before where_ and whereSeconds_ are overwritten, as it reports the old step and
  // its time.
  if (where_.step) stepEnded(*where_.step, whereSeconds_);
  where_ = now;
  whereSeconds_ = 0.f;
  // A press held in the old place must not carry over into the new one; the next strategy begins
  // with the finger lifted.
  finger_.Release();
  if (Strategy* strategy = StrategyFor(now)) strategy->Begin();
}

void Autoplay::Think(const Scene& scene) {
  if (status_ != Status::Playing) return;
  const uint64_t frame = scene.time().frameCount;
  // Set before Enter, whose Release is then scheduled for the coming frame too.
  finger_.SetFrame(frame + 1);
  const Where now = Look();
  if (now != where_) Enter(now, frame);
  // Enter may just have completed the last level asked for; the finger then makes no further move.
  if (status_ != Status::Playing) return;
  whereSeconds_ += scene.time().deltaTime;
  // Applies to places without a strategy as well, so a scene that never loads also ends the run.
  if (whereSeconds_ > limits_.watchdogSeconds) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "autoplay: %s has lasted more than %.0f s of game time; the bot is stuck",
                  Describe(now).c_str(), static_cast<double>(limits_.watchdogSeconds));
    error(line);
    status_ = Status::Stuck;
    return;
  }
  BotContext context{scene, finger_, completedLevels_};
  if (Strategy* strategy = StrategyFor(now)) strategy->Play(context);
}

}  // namespace hs::bot
