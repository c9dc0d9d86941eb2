/*
 * Compares each entry of the save store with the type the game expects under its key and gathers
 * all mismatches into one error. CheckStoredTypes asks GameKeyType for the expected type, then
 * words a line per mismatch with TypeName, Shown and Meant. The store is only read, and keys
 * unknown to GameKeyType are passed over.
 */
#include "game/items/StoredTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoreText.h"
#include "game/items/SaveKeys.h"

namespace hs {
namespace {

// The size test must come first: the subtraction is unsigned and would wrap for a text shorter
// than the ending, making substr throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "6_<type>_<index>_IsOwned" and "..._IsCleared".
bool IsItemFlag(std::string_view key) {
  if (!EndsWith(key, "_IsOwned") && !EndsWith(key, "_IsCleared")) return false;
  // A new item type has to be added to this list by hand, or its flags go unchecked.
  for (ItemType type : {ItemType::SwordSet, ItemType::BladeHandle, ItemType::Ore, ItemType::Coin})
    if (key.starts_with(Log::Concat(LOCALNUMBER_STAGE, "_", ToString(type), "_"))) return true;
  return false;
}

std::string Shown(const ListedValue& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return Log::Concat(*f);
  if (auto* wide = std::get_if<OutOfRangeInt>(&value)) return std::to_string(wide->value);
  // Only a string can be left here; a further alternative in ListedValue would need its own branch
  // above, or std::get throws.
  return QuotedText(std::get<std::string>(value));
}

const char* TypeName(const ListedValue& value) {
  if (std::holds_alternative<OutOfRangeInt>(value)) return "int outside the 32-bit range";
  if (std::holds_alternative<float>(value)) return "float";
  if (std::holds_alternative<std::string>(value)) return "string";
  return "int";
}

// The value the player most likely meant, in the game's type; "VALUE" when there is none.
std::string Meant(const ListedValue& value, StoreValueType wanted) {
  double number = 0.0;
  if (auto* i = std::get_if<int>(&value))
    number = *i;
  else if (auto* f = std::get_if<float>(&value))
    number = *f;
  else if (auto* s = std::get_if<std::string>(&value)) {
    // The whole text must parse: "30" gives 30, while "30 coins" stops at the space and yields
    // VALUE.
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), number);
    if (ec != std::errc() || end != s->data() + s->size()) return "VALUE";
  } else {
    // An int outside the 32-bit range ends here, so no replacement is suggested for it.
    return "VALUE";
  }
  // Text such as "inf" or "nan" parses as a number, so it has to be refused separately.
  if (!std::isfinite(number)) return "VALUE";
  if (wanted == StoreValueType::Float) return Log::Concat(number);
  // An int needs a whole number that fits: 7.0 becomes "7", while 7.5 gives VALUE.
  if (number != std::floor(number) || std::fabs(number) > 2147483647.0) return "VALUE";
  return std::to_string(static_cast<long long>(number));
}

}  // namespace

std::optional<StoreValueType> GameKeyType(std::string_view key) {
  if (key == SaveKeys::StagePlayCount() || key == SaveKeys::LevelProgressIndex() || key == SaveKeys::Coin())
    return StoreValueType::Int;
  if (key == SaveKeys::AfterPopUpGaugePerone()) return StoreValueType::Float;
  if (IsItemFlag(key)) return StoreValueType::Int;
  for (const char* setting : {"Sound", "Vibration", "GDPR"})
    if (key == SaveKeys::Setting(setting)) return StoreValueType::Int;
  return std::nullopt;
}

Result<void> CheckStoredTypes(const KeyValueStore& store) {
  Result<std::vector<StoreEntry>> entries = store.Entries();
  // A store that cannot be listed is reported with its own error, not taken as a pass.
  if (!entries) return Error{entries.error()};
  std::string wrong;
  for (const StoreEntry& entry : *entries) {
    const std::optional<StoreValueType> wanted = GameKeyType(entry.key);
    // An out-of-range int is reported whatever type the entry claims, because it cannot be held in
    // the game's int.
    if (!wanted || (entry.type() == *wanted && !std::holds_alternative<OutOfRangeInt>(entry.value))) continue;
    wrong += Log::Concat(
        "\n  ", KeyText(entry.key), " holds the ", TypeName(entry.value), " ", Shown(entry.value),
        " where the game keeps ", *wanted == StoreValueType::Int ? "an int" : "a float",
        "; fix it with: hearthsmith save set ", KeyText(entry.key), " ", Meant(entry.value, *wanted),
        " --type ", ToString(*wanted), " --data-dir ", store.path().parent_path().string());
  }
  if (wrong.empty()) return {};
  return Error{Log::Concat("the save store ", store.path().string(),
                           " holds values of the wrong type, which the game would read as missing and then "
                           "overwrite; it was left as it is:",
                           wrong)};
}

}  // namespace hs
