#pragma once
// The levels a tour plays: slot 0, slot 2, the first special slot and the first bonus slot of the
// level cycle, each once, in that order.

#include <vector>

#include "game/items/LevelType.h"
#include "game/ui/LevelProgressBar.h"

namespace hs::tour {

struct TourLevel {
  int slot = 0;
  LevelType levelType = LevelType::StandardStage;
};

std::vector<TourLevel> TourLevels(const std::vector<LevelProgressPlan>& cycle);

}  // namespace hs::tour
