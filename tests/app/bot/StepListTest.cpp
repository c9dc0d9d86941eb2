// Every step of the one step list has what playing it needs in the shipped game: its step plan with
// its zone, its icon on the step bar and the bot's strategy. The stage build refuses plans that
// leave a step out.

#include <gtest/gtest.h>

#include <vector>

#include "app/bot/Autoplay.h"
#include "content/flow/StageBuild.h"
#include "game/flow/StageManager.h"
#include "game/flow/StepPlan.h"
#include "game/forging/StepZone.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

// The step enum is the measure here: one test walks all its values through the built scene and the
// bot's default strategies, following each step from its plan to the zone template and on to icon
// and strategy. The other needs no scene and hands plain step lists to CheckEveryStepOnce. SetUp
// stops a test early when the scene has no game manager.
class StepListTest : public testing::SceneFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::BuildTestGameScene(scene).gameManager); }
};

TEST_F(StepListTest, EveryStepHasItsPlanZoneIconAndStrategy) {
  const StageManager* stage = StageManager::Instance();
  SimpleProgressBar* bar = UIManager::Instance()->stepProgressBar.Get();
  const bot::StrategyBook book = bot::DefaultStrategies();
  // With the loop below finding a plan for every step, equal counts leave no room for a surplus
  // plan.
  EXPECT_EQ(stage->stepPlans.size(), std::size(EnumNames<StepName>::table));
  for (StepName step : EnumValues<StepName>()) {
    SCOPED_TRACE(ToString(step));
    const StepPlan* plan = stage->GetStepPlan(step);
    ASSERT_NE(plan, nullptr);
    const GameObject* zoneObject = plan->zoneObjTemplate.Get();
    ASSERT_NE(zoneObject, nullptr);
    const StepZone* zone = zoneObject->GetComponent<StepZone>();
    ASSERT_NE(zone, nullptr);
    // A plan wired to another step's zone passes the null checks above and is caught only here.
    EXPECT_EQ(zone->stepName(), step) << "the zone answers for another step";
    const IconPlan* icon = bar->GetIconPlan(step);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->stepSpr, nullptr);
    const auto strategy = book.steps.find(step);
    ASSERT_NE(strategy, book.steps.end());
    EXPECT_NE(strategy->second, nullptr);
  }
}

TEST(StepPlanCheck, RefusesAStepLeftOutOrPlannedTwice) {
  std::vector<StepName> every;
  for (StepName step : EnumValues<StepName>()) every.push_back(step);
  EXPECT_TRUE(content::CheckEveryStepOnce(every).ok());

  struct Case {
    std::vector<StepName> steps;
    const char* error;
  };
  // Only pouringTwice starts as a copy of the full list; withoutGrinding starts empty and is
  // filled by the loop.
  std::vector<StepName> withoutGrinding, pouringTwice = every;
  for (StepName step : every)
    if (step != StepName::Grinding) withoutGrinding.push_back(step);
  pouringTwice.push_back(StepName::Pouring);
  const Case cases[] = {
      {withoutGrinding, "stage: the step Grinding has no step plan"},
      {pouringTwice, "stage: the step Pouring has more than one step plan"},
      {{}, "stage: the step Carving has no step plan"},
  };
  // Messages are compared whole, so an empty list must report Carving alone, not every missing
  // step.
  for (const Case& c : cases) EXPECT_EQ(content::CheckEveryStepOnce(c.steps).error(), c.error);
}

}  // namespace
}  // namespace hs
