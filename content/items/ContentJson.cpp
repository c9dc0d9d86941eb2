/*
 * Parses JSON and reads single entries field by field, turning a problem into one message that
 * names its place. The typed readers get their value through Field, then check its type and range
 * and return a default on failure. They share error_: once it is set, Field returns null and Fail
 * records nothing, so a caller can read everything and test ok() once.
 */
#include "content/items/ContentJson.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hs {

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileError(file, std::string("cannot read: ") + std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file.string());
}

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& fileName) {
  // Turns the library's exception into an Error, so callers meet bad JSON through Result like
  // other failures.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) { return Error{fileName + ": not valid JSON: " + e.what()}; }
}

Error FileError(const std::filesystem::path& file, const std::string& message) {
  return Error{file.string() + ": " + message};
}

// Keeps a reference to the JSON object, not a copy, so the JSON must outlive the reader.
EntryReader::EntryReader(std::string file, std::string entry, const nlohmann::json& object)
    : file_(std::move(file)), entry_(std::move(entry)), object_(object) {
  if (!object_.is_object()) error_ = file_ + ": " + entry_ + ": expected an object";
}

void EntryReader::Fail(const char* field, const std::string& problem) {
  if (ok()) error_ = file_ + ": " + entry_ + ": field \"" + field + "\": " + problem;
}

const nlohmann::json* EntryReader::Field(const char* field, bool required) {
  if (!ok()) return nullptr;
  auto it = object_.find(field);
  if (it == object_.end()) {
    if (required) Fail(field, "missing");
    return nullptr;
  }
  return &*it;
}

int EntryReader::Int(const char* field, std::optional<int> fallback, int minimum) {
  // Without a fallback an absent field is an error and 0 is returned; with one, the fallback is
  // returned unchecked.
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(0);
  // The type test comes first because get throws on a string. Reading 64 bits lets a value such as
  // 3000000000 be compared with INT32_MAX and refused instead of wrapping.
  if (!v->is_number_integer() || v->get<int64_t>() < minimum || v->get<int64_t>() > INT32_MAX) {
    Fail(field, "expected an integer of at least " + std::to_string(minimum) + ", got " + v->dump());
    return 0;
  }
  return v->get<int>();
}

bool EntryReader::Bool(const char* field, std::optional<bool> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(false);
  if (!v->is_boolean()) {
    Fail(field, "expected true or false, got " + v->dump());
    return false;
  }
  return v->get<bool>();
}

std::string EntryReader::String(const char* field, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or("");
  if (!v->is_string() || v->get<std::string>().empty()) {
    Fail(field, "expected a non-empty string, got " + v->dump());
    return "";
  }
  return v->get<std::string>();
}

Color EntryReader::ColorHex(const char* field, std::optional<Color> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(Color{});
  const std::string text = v->is_string() ? v->get<std::string>() : "";
  // A well-formed value is # and six hex digits, so the conversion below can't throw: "#8a5a36"
  // becomes 0x8a5a36.
  const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                          text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!wellFormed) {
    Fail(field, "expected \"#RRGGBB\", got " + v->dump());
    return Color{};
  }
  return Color::Hex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

void EntryReader::AllowOnly(std::initializer_list<const char*> known) {
  if (!ok()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    bool isKnown = false;
    for (const char* k : known) isKnown = isKnown || it.key() == k;
    if (!isKnown) {
      error_ = file_ + ": " + entry_ + ": field \"" + it.key() + "\": unknown field";
      return;
    }
  }
}

}  // namespace hs
