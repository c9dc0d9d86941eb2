#pragma once
// The level cycle as content data (content/data/levels.json): the slots of the level-progress bar.
//
//   Result<std::vector<LevelProgressPlan>> slots = LoadLevelCycle(contentDir / "data/levels.json");
//   if (!slots) { Log::Error(slots.error()); return; }
//   bar->levelProgressPlans = std::move(*slots);
//
// File shape: {"slots": [{"levelType": "StandardStage", "giftBox": false}, ...]}; a slot's index is
// its place in the list. At least one slot; levelType is StandardStage, SpecialStage or BonusStage;
// giftBox (false) asks for the gift-box pop-up after the level.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/ui/LevelProgressBar.h"

namespace hs {

Result<std::vector<LevelProgressPlan>> LoadLevelCycle(const std::filesystem::path& file);
// `fileName` is only used in messages.
Result<std::vector<LevelProgressPlan>> ParseLevelCycle(std::string_view json, const std::string& fileName);

}  // namespace hs
