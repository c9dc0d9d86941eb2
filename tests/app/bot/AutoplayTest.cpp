// The bot on the shipped game scene: what it reports per level and how its watchdog ends a run
// that cannot go on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/ui/AdManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

class AutoplayTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(1);
    SaveStore::UseInMemory();
    Screen::SetSize(540, 960);
    testing::BuildTestGameScene(scene);
  }
  // Steps with the bot at the controls until it stops, at most `limit` frames.
  void Play(bot::Autoplay& autoplay, int limit) {
    autoplay.report = [&](const std::string& line) { reports.push_back(line); };
    autoplay.error = [&](const std::string& line) { errors.push_back(line); };
    for (int i = 0; i < limit && autoplay.status() == bot::Autoplay::Status::Playing; ++i) {
      autoplay.Think(scene);
      scene.Step(kDt);
    }
  }

  std::vector<std::string> reports, errors;
};

TEST_F(AutoplayTest, PlaysALevelAndReportsIt) {
  bot::Autoplay autoplay(script, bot::DefaultStrategies(), {.levels = 1});
  Play(autoplay, 5000);
  ASSERT_EQ(autoplay.status(), bot::Autoplay::Status::Done) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("autoplay: level 1 slot 0 StandardStage steps 7 coins 0 -> ", 0), 0u)
      << reports[0];
  EXPECT_TRUE(errors.empty());
}

// With every blade owned the list runs over two pages. The mission's blade on the far one is slid
// into reach and taken; before, the bot took the first blade it could reach instead.
TEST_F(AutoplayTest, SlidesTheListToTheMissionsBladeRatherThanTakeOneInReach) {
  ASSERT_TRUE(DataController::Instance()->MakeAllItemsOwned(true));
  for (int i = 0; i < 1000 && !GameManager::Instance()->SceneEquals(SceneName::StageSelect); ++i)
    scene.Step(kDt);
  MissionManager* missions = MissionManager::Instance();
  MissionTarget* target = missions->nowMissionTarget();
  ASSERT_NE(target, nullptr);
  target->swordSet =
      missions->GetStandardScrollviewItems(ItemType::SwordSet, ItemOwnStatus::OnlyOwned).back();
  bot::Autoplay autoplay(script, bot::DefaultStrategies(), {.levels = 1});
  Play(autoplay, 8000);
  ASSERT_EQ(autoplay.status(), bot::Autoplay::Status::Done) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(" matches 3 "), std::string::npos) << reports[0];
}

// Ten levels take every kind of rewarded video the game offers at least once: the item lists'
// unlocks, the special and bonus orders, the gauge's claim, the gift boxes' keys and both of the
// comparison's offers (it takes every other one, so the first success and a failure both get it).
TEST_F(AutoplayTest, TenLevelsTakeEveryKindOfRewardedVideo) {
  bot::Autoplay autoplay(script, bot::DefaultStrategies(), {.levels = 10});
  Play(autoplay, 60000);
  ASSERT_EQ(autoplay.status(), bot::Autoplay::Status::Done) << (errors.empty() ? "" : errors[0]);
  const AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  for (RVTypeName kind : EnumValues<RVTypeName>())
    EXPECT_GT(ads->SuccessCount(kind), 0) << ToString(kind) << " never taken";
}

// Without a strategy for StageSelect nobody accepts the mission: the watchdog names the scene.
TEST_F(AutoplayTest, WatchdogNamesTheSceneThatLastsTooLong) {
  bot::StrategyBook nobody;
  bot::Autoplay autoplay(script, std::move(nobody), {.levels = std::nullopt, .watchdogSeconds = 5.f});
  Play(autoplay, 2000);
  EXPECT_EQ(autoplay.status(), bot::Autoplay::Status::Stuck);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "autoplay: scene StageSelect has lasted more than 5 s of game time; the bot is stuck");
}

// With the mission accepted but no carving strategy, nobody holds the laser down.
TEST_F(AutoplayTest, WatchdogNamesTheStepThatLastsTooLong) {
  bot::StrategyBook book = bot::DefaultStrategies();
  book.steps.erase(StepName::Carving);
  bot::Autoplay autoplay(script, std::move(book), {.levels = std::nullopt, .watchdogSeconds = 5.f});
  Play(autoplay, 2000);
  EXPECT_EQ(autoplay.status(), bot::Autoplay::Status::Stuck);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "autoplay: scene InGame step Carving has lasted more than 5 s of game time; the bot is stuck");
}

}  // namespace
}  // namespace hs
