/*
 * Collects the wanted slots first, then pairs them with their level types.
 */
#include "app/tour/TourLevels.h"

#include <algorithm>

namespace hs::tour {

std::vector<TourLevel> TourLevels(const std::vector<LevelProgressPlan>& cycle) {
  std::vector<int> slots;
  auto add = [&](int slot) {
    // Drops slots outside the cycle, including the -1 of a type that is not found, and repeats: if
    // slot 2 is the first special one, it stays a single entry.
    if (slot >= 0 && slot < static_cast<int>(cycle.size()) && std::ranges::find(slots, slot) == slots.end())
      slots.push_back(slot);
  };
  auto firstOf = [&](LevelType type) {
    auto it = std::ranges::find(cycle, type, &LevelProgressPlan::levelType);
    return it == cycle.end() ? -1 : static_cast<int>(it - cycle.begin());
  };
  add(0);
  add(2);
  add(firstOf(LevelType::SpecialStage));
  add(firstOf(LevelType::BonusStage));
  std::vector<TourLevel> levels;
  for (int slot : slots) levels.push_back({slot, cycle[static_cast<size_t>(slot)].levelType});
  return levels;
}

}  // namespace hs::tour
