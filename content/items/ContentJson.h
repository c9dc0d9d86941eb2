#pragma once
// Reading one entry of a content data file, field by field, so that a bad file is reported by
// file, entry and field:  catalogue.json: ores[4]: field "color": expected "#RRGGBB", got "red".
//
//   EntryReader r(file, "swordSets[3]", json);
//   int price = r.Int("price", 0, 0);         // optional, default 0, at least 0
//   std::string name = r.String("name");      // required
//   r.AllowOnly({"price", "name"});
//   if (!r.ok()) return r.error();
//
// The first problem wins; later reads return defaults and record nothing.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"

namespace hs {

// Limits on content files. A document nested deeper, or a text field longer, is refused; values
// quoted in error messages are cut to a readable length.
inline constexpr size_t kMaxContentDepth = 64;
inline constexpr size_t kMaxContentTextLength = 48;  // characters, as item names show on the HUD
inline constexpr size_t kMaxQuotedBytes = 80;
// Lists the game builds an object per entry for: the HUD's level-progress bar has one per slot,
// the item lists a button per item.
inline constexpr size_t kMaxLevelSlots = 100;
inline constexpr size_t kMaxItemsPerList = 40;

// Refuses a directory or special file in place of the file, a key given twice in one object and
// nesting deeper than kMaxContentDepth, naming the file and where in it.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);
// `fileName` is only used in messages.
Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& fileName);

// `text` cut to kMaxQuotedBytes (never inside a UTF-8 sequence), with its full length noted.
std::string QuoteForMessage(std::string_view text);
// A value as an error message shows it: scalars as JSON (strings cut), containers by their size.
std::string DescribeForMessage(const nlohmann::json& value);

class EntryReader {
 public:
  EntryReader(std::string file, std::string entry, const nlohmann::json& object);

  // Without a fallback the field is required. Strings are at most kMaxContentTextLength long.
  int Int(const char* field, std::optional<int> fallback = std::nullopt, int minimum = INT32_MIN);
  bool Bool(const char* field, std::optional<bool> fallback = std::nullopt);
  std::string String(const char* field, std::optional<std::string> fallback = std::nullopt);
  Color ColorHex(const char* field, std::optional<Color> fallback = std::nullopt);
  // A string field holding one of the enumeration's names (see engine/core/EnumNames.h).
  template <NamedEnum E>
  E Enum(const char* field, std::optional<E> fallback = std::nullopt) {
    std::string name =
        String(field, fallback ? std::optional<std::string>(ToString(*fallback)) : std::nullopt);
    if (!ok()) return E{};
    if (std::optional<E> value = ParseEnum<E>(name)) return *value;
    Fail(field, "expected one of " + EnumNameList<E>() + ", got \"" + QuoteForMessage(name) + "\"");
    return E{};
  }
  // Fields outside `known` are errors: a misspelt field must not silently read as its default.
  void AllowOnly(std::initializer_list<const char*> known);

  // Records a problem with a field found by the caller's own checks.
  void Fail(const char* field, const std::string& problem);
  bool ok() const { return error_.empty(); }
  Error error() const { return Error{error_}; }

 private:
  const nlohmann::json* Field(const char* field, bool required);

  std::string file_;
  std::string entry_;
  const nlohmann::json& object_;
  std::string error_;
};

// "file: message" for problems that belong to no single entry.
Error FileError(const std::filesystem::path& file, const std::string& message);

}  // namespace hs
