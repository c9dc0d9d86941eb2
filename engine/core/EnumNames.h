#pragma once
// One table of names per enumeration, read both ways: for log lines, content files and messages.
//
//   template <>
//   struct EnumNames<LevelType> {
//     static constexpr std::pair<LevelType, const char*> table[] = {
//         {LevelType::StandardStage, "StandardStage"}, {LevelType::BonusStage, "BonusStage"}};
//   };
//
//   ToString(LevelType::BonusStage);      // "BonusStage"; "?" for a value outside the table
//   ParseEnum<LevelType>("BonusStage");   // LevelType::BonusStage; nullopt for an unknown name
//   EnumNameList<LevelType>();            // "StandardStage, BonusStage", for error messages
//   for (LevelType t : EnumValues<LevelType>()) ...   // in table order
//
// Names are matched exactly (case too), since they are written in content files and stored keys.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hs {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::table;
};

template <NamedEnum E>
constexpr const char* ToString(E value) {
  for (const auto& [v, name] : EnumNames<E>::table)
    if (v == value) return name;
  return "?";
}

template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::table)
    if (name == n) return v;
  return std::nullopt;
}

template <NamedEnum E>
std::string EnumNameList() {
  std::string list;
  for (const auto& [v, name] : EnumNames<E>::table) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

template <NamedEnum E>
constexpr auto EnumValues() {
  std::array<E, std::size(EnumNames<E>::table)> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = EnumNames<E>::table[i].first;
  return values;
}

}  // namespace hs
