#pragma once
// The kind of level a slot of the level cycle plays.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class LevelType : int32_t {
  StandardStage = 0,
  SpecialStage = 1,
  BonusStage = 2,
};

template <>
struct EnumNames<LevelType> {
  static constexpr std::pair<LevelType, const char*> table[] = {{LevelType::StandardStage, "StandardStage"},
                                                                {LevelType::SpecialStage, "SpecialStage"},
                                                                {LevelType::BonusStage, "BonusStage"}};
};

}  // namespace hs
