#pragma once
// Kinds, grades and filters of catalogue items. The ItemType names are part of the stored keys
// ("6_SwordSet_12_IsOwned"), so they never change.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hs {

enum class ItemType : int32_t { SwordSet = 0, BladeHandle = 1, Ore = 2, Coin = 3 };
inline constexpr ItemType kAllItemTypes[] = {ItemType::SwordSet, ItemType::BladeHandle, ItemType::Ore,
                                             ItemType::Coin};

// Normal and Unique make the regular lists and missions; Special and Bonus sword sets are forged in
// special and bonus levels.
enum class ItemGrade : int32_t { Normal = 0, Unique = 1, Special = 2, Bonus = 3 };
inline constexpr ItemGrade kAllItemGrades[] = {ItemGrade::Normal, ItemGrade::Unique, ItemGrade::Special,
                                               ItemGrade::Bonus};

enum class ItemOwnStatus : int32_t { DontCare = 0, OnlyOwned = 1, OnlyNotOwned = 2 };

// A sword set's nation picks the piñata of its bonus level.
enum class NationName : int32_t { None = 0, France = 1, Japan = 2, Turkey = 3 };

inline const char* ToString(ItemType type) {
  switch (type) {
    case ItemType::SwordSet: return "SwordSet";
    case ItemType::BladeHandle: return "BladeHandle";
    case ItemType::Ore: return "Ore";
    case ItemType::Coin: return "Coin";
  }
  return "?";
}

inline const char* ToString(ItemGrade grade) {
  switch (grade) {
    case ItemGrade::Normal: return "Normal";
    case ItemGrade::Unique: return "Unique";
    case ItemGrade::Special: return "Special";
    case ItemGrade::Bonus: return "Bonus";
  }
  return "?";
}

inline const char* ToString(NationName nation) {
  switch (nation) {
    case NationName::None: return "None";
    case NationName::France: return "France";
    case NationName::Japan: return "Japan";
    case NationName::Turkey: return "Turkey";
  }
  return "?";
}

inline std::optional<ItemGrade> ParseItemGrade(std::string_view name) {
  for (ItemGrade g : kAllItemGrades)
    if (name == ToString(g)) return g;
  return std::nullopt;
}

inline std::optional<NationName> ParseNationName(std::string_view name) {
  for (NationName n : {NationName::None, NationName::France, NationName::Japan, NationName::Turkey})
    if (name == ToString(n)) return n;
  return std::nullopt;
}

}  // namespace hs
