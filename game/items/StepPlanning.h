#pragma once
// Which forging steps a level plays, from its slot in the level cycle and its level type.
//
//   std::optional<std::vector<StepName>> steps = GetProperStepNames(LevelType::BonusStage, 4);
//   // SwordSelect ... BladeCoating, PinataWielding
//
// The first three slots of every cycle teach the game with fixed lists whatever the level type;
// from the fourth on, bonus levels end with the piñata instead of the dummies.
// These orders are a rule of the game, not read from the step list: a new step is placed in them by
// hand, and no level plays it until it is.

#include <optional>
#include <vector>

#include "game/common/StepName.h"
#include "game/items/LevelType.h"

namespace hs {

// Steps in play order; none for a level type outside the three known ones at slot 3 or later.
std::optional<std::vector<StepName>> GetProperStepNames(LevelType levelType, int levelProgressIndex_Local);

}  // namespace hs
