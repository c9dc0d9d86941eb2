#pragma once
// Kinds, grades and filters of catalogue items. The ItemType names are part of the stored keys
// ("6_SwordSet_12_IsOwned"), so they never change.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class ItemType : int32_t { SwordSet = 0, BladeHandle = 1, Ore = 2, Coin = 3 };

// Normal and Unique make the regular lists and missions; Special and Bonus sword sets are forged in
// special and bonus levels.
enum class ItemGrade : int32_t { Normal = 0, Unique = 1, Special = 2, Bonus = 3 };

enum class ItemOwnStatus : int32_t { DontCare = 0, OnlyOwned = 1, OnlyNotOwned = 2 };

// A sword set's nation picks the piñata of its bonus level.
enum class NationName : int32_t { None = 0, France = 1, Japan = 2, Turkey = 3 };

template <>
struct EnumNames<ItemType> {
  static constexpr std::pair<ItemType, const char*> table[] = {{ItemType::SwordSet, "SwordSet"},
                                                               {ItemType::BladeHandle, "BladeHandle"},
                                                               {ItemType::Ore, "Ore"},
                                                               {ItemType::Coin, "Coin"}};
};

template <>
struct EnumNames<ItemGrade> {
  static constexpr std::pair<ItemGrade, const char*> table[] = {{ItemGrade::Normal, "Normal"},
                                                                {ItemGrade::Unique, "Unique"},
                                                                {ItemGrade::Special, "Special"},
                                                                {ItemGrade::Bonus, "Bonus"}};
};

template <>
struct EnumNames<NationName> {
  static constexpr std::pair<NationName, const char*> table[] = {{NationName::None, "None"},
                                                                 {NationName::France, "France"},
                                                                 {NationName::Japan, "Japan"},
                                                                 {NationName::Turkey, "Turkey"}};
};

}  // namespace hs
