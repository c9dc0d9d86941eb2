/*
 * Picks one of a few fixed step lists, testing the slot before the level type, so slots 0 to 2
 * never look at the type.
 */
#include "game/items/StepPlanning.h"

namespace hs {

std::optional<std::vector<StepName>> GetProperStepNames(LevelType levelType, int levelProgressIndex_Local) {
  using enum StepName;
  switch (levelProgressIndex_Local) {
    case 0: return std::vector{SwordSelect, Carving, Melting, Pouring, HandleMaking, BladeCoating, Wielding};
    // Slot 1 adds Sorting to the first list, and slot 2 adds Grinding on top of that.
    case 1:
      return std::vector{SwordSelect, Carving,      Sorting,      Melting,
                         Pouring,     HandleMaking, BladeCoating, Wielding};
    case 2:
      return std::vector{SwordSelect, Carving,      Sorting,      Melting, Pouring,
                         Grinding,    HandleMaking, BladeCoating, Wielding};
    // Any other slot, negative ones included, goes on to the choice by level type.
    default: break;
  }
  switch (levelType) {
    case LevelType::StandardStage:
    case LevelType::SpecialStage:
      return std::vector{SwordSelect, Carving,      Sorting,      Melting, Pouring,
                         Grinding,    HandleMaking, BladeCoating, Wielding};
    case LevelType::BonusStage:
      return std::vector{SwordSelect, Carving,      Sorting,      Melting,       Pouring,
                         Grinding,    HandleMaking, BladeCoating, PinataWielding};
  }
  // Reached when no case matches levelType, so callers must test the result before using it.
  return std::nullopt;
}

}  // namespace hs
