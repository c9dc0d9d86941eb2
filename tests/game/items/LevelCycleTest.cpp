/*
 * Checks which forging steps a level gets from its type and slot, and how selecting a slot marks
 * the whole cycle. The step choice is a plain function and needs no scene, while the progress bar
 * is a component and uses the item fixture.
 */
#include <gtest/gtest.h>

#include "game/items/StepPlanning.h"
#include "tests/game/items/ItemsFixture.h"

namespace hs {
namespace {

using testing::ItemsTest;

TEST(StepPlanningTest, StepsBySlotAndLevelType) {
  using enum StepName;
  using enum LevelType;
  const std::vector<StepName> full = {SwordSelect, Carving,      Sorting,      Melting, Pouring,
                                      Grinding,    HandleMaking, BladeCoating, Wielding};
  // The pinata list differs from the full one in its last step only.
  std::vector<StepName> pinata = full;
  pinata.back() = PinataWielding;
  struct Case {
    LevelType type;
    int slot;
    std::vector<StepName> steps;
  };
  // Slots 0 to 2 have fixed lists: slot 1 adds Sorting and slot 2 adds Grinding as well. From slot
  // 3 the type decides, so BonusStage ends in Wielding at slot 2 but in PinataWielding at slot 3.
  const Case cases[] = {
      {StandardStage, 0, {SwordSelect, Carving, Melting, Pouring, HandleMaking, BladeCoating, Wielding}},
      {BonusStage, 0, {SwordSelect, Carving, Melting, Pouring, HandleMaking, BladeCoating, Wielding}},
      {SpecialStage,
       1,
       {SwordSelect, Carving, Sorting, Melting, Pouring, HandleMaking, BladeCoating, Wielding}},
      {BonusStage, 2, full},  // the fixed lists win over the level type
      {StandardStage, 3, full},
      {SpecialStage, 7, full},
      {BonusStage, 3, pinata},
      {BonusStage, 9, pinata},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<StepName>> steps = GetProperStepNames(c.type, c.slot);
    ASSERT_TRUE(steps.has_value());
    EXPECT_EQ(*steps, c.steps) << ToString(c.type) << " at slot " << c.slot;
  }
  // A value outside the enum has no list where the type matters, but slot 1 still answers because
  // its list ignores the type.
  EXPECT_FALSE(GetProperStepNames(static_cast<LevelType>(7), 3).has_value());
  EXPECT_TRUE(GetProperStepNames(static_cast<LevelType>(7), 1).has_value());
}

TEST_F(ItemsTest, SettingASlotMarksTheCycle) {
  using enum LevelProgressStatus;
  LevelProgressBar* bar =
      MakeCycle({LevelType::StandardStage, LevelType::StandardStage, LevelType::SpecialStage,
                 LevelType::StandardStage, LevelType::BonusStage});
  // No slot is current until one has been set, so callers can get null here.
  EXPECT_EQ(bar->nowLevelProgressPlan(), nullptr);
  bar->SetLevelProgressPlan(7);  // wraps to 2
  std::vector<LevelProgressStatus> statuses;
  for (const LevelProgressPlan& plan : bar->levelProgressPlans) statuses.push_back(plan.status);
  EXPECT_EQ(statuses,
            (std::vector{CompletedAlready, CompletedAlready, NowTarget, NotCompletedYet, NotCompletedYet}));
  EXPECT_EQ(bar->nowLevelProgressPlan()->levelType, LevelType::SpecialStage);
  EXPECT_EQ(bar->GetLevelProgressPlan(9)->levelType, LevelType::BonusStage);
  // Negative slots wrap too: -1 gives 4 in a cycle of five, where the bare remainder in C++ would
  // be -1.
  EXPECT_EQ(bar->GetLevelProgressPlan(-1)->index, 4);
}

}  // namespace
}  // namespace hs
