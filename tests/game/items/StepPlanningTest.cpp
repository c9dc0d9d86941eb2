/*
 * Checks which forging steps a level gets from its type and its slot. Slots 0 to 2 have fixed
 * lists that grow towards the full sequence, and from slot 3 the type decides whether the last
 * step is wielding or the piñata.
 */
#include <gtest/gtest.h>

#include "game/items/StepPlanning.h"

namespace hs {
namespace {

TEST(StepPlanningTest, StepsBySlotAndLevelType) {
  using enum StepName;
  using enum LevelType;
  const std::vector<StepName> full = {SwordSelect, Carving,      Sorting,      Melting, Pouring,
                                      Grinding,    HandleMaking, BladeCoating, Wielding};
  std::vector<StepName> pinata = full;
  pinata.back() = PinataWielding;
  struct Case {
    LevelType type;
    int slot;
    std::vector<StepName> steps;
  };
  // Slot 0 lacks Sorting and Grinding, slot 1 lacks only Grinding, and slot 2 has everything.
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
  // An unknown type gives no list only where the type is consulted; slot 1 answers without looking
  // at it.
  EXPECT_FALSE(GetProperStepNames(static_cast<LevelType>(7), 3).has_value());
  EXPECT_TRUE(GetProperStepNames(static_cast<LevelType>(7), 1).has_value());
}

}  // namespace
}  // namespace hs
