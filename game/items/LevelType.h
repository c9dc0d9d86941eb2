#pragma once
// The kind of level a slot of the level cycle plays.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hs {

enum class LevelType : int32_t {
  StandardStage = 0,
  SpecialStage = 1,
  BonusStage = 2,
};

inline const char* ToString(LevelType type) {
  switch (type) {
    case LevelType::StandardStage: return "StandardStage";
    case LevelType::SpecialStage: return "SpecialStage";
    case LevelType::BonusStage: return "BonusStage";
  }
  return "?";
}

inline std::optional<LevelType> ParseLevelType(std::string_view name) {
  for (LevelType t : {LevelType::StandardStage, LevelType::SpecialStage, LevelType::BonusStage})
    if (name == ToString(t)) return t;
  return std::nullopt;
}

}  // namespace hs
