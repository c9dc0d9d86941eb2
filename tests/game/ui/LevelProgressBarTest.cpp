/*
 * Checks a five-slot level cycle on a bare scene: setting a level number wraps it into the cycle
 * and marks earlier slots completed, its own as the target and later ones as still to come.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/ui/LevelProgressBar.h"

namespace hs {
namespace {

TEST(LevelProgressBarTest, SettingASlotMarksTheCycle) {
  using enum LevelProgressStatus;
  Scene scene;
  auto* bar = scene.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
  int i = 0;
  for (LevelType type : {LevelType::StandardStage, LevelType::StandardStage, LevelType::SpecialStage,
                         LevelType::StandardStage, LevelType::BonusStage})
    bar->levelProgressPlans.push_back({i++, type});
  // Until a slot is set no plan is the target, so callers must accept null.
  EXPECT_EQ(bar->nowLevelProgressPlan(), nullptr);
  bar->SetLevelProgressPlan(7);  // wraps to 2
  std::vector<LevelProgressStatus> statuses;
  for (const LevelProgressPlan& plan : bar->levelProgressPlans) statuses.push_back(plan.status);
  EXPECT_EQ(statuses,
            (std::vector{CompletedAlready, CompletedAlready, NowTarget, NotCompletedYet, NotCompletedYet}));
  EXPECT_EQ(bar->nowLevelProgressPlan()->levelType, LevelType::SpecialStage);
  // Lookups wrap both ways: 9 and -1 both reach slot 4. A plain C++ remainder would leave -1
  // negative.
  EXPECT_EQ(bar->GetLevelProgressPlan(9)->levelType, LevelType::BonusStage);
  EXPECT_EQ(bar->GetLevelProgressPlan(-1)->index, 4);
}

}  // namespace
}  // namespace hs
