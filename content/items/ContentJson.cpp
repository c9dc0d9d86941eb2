#include "content/items/ContentJson.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace hs {
namespace {

using nlohmann::json;

// Cuts at `limit` bytes without splitting a UTF-8 sequence.
std::string Shorten(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Builds the document like nlohmann's own parser, but refuses what that one lets through: a key
// given twice in one object (the last would silently win) and nesting deeper than the content
// ever needs (a deep document would exhaust the stack in whatever walks it later).
class CheckedDocument final : public nlohmann::json_sax<json> {
 public:
  explicit CheckedDocument(const std::string& fileName) : fileName_(fileName) {}

  json& root() { return root_; }
  const std::string& error() const { return error_; }

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    Level& level = levels_.back();
    if (!level.keys.insert(k).second)
      return Fail(Where() + "field \"" + QuoteForMessage(k) + "\": appears twice in one object");
    level.key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail("not valid JSON: " + Shorten(e.what(), kMaxParseMessageBytes));
  }

 private:
  struct Level {
    json* value;
    std::set<std::string> keys;  // objects: the keys seen so far
    std::string key;             // objects: the key of the value that comes next
  };

  bool Put(json value) { return Place(std::move(value)) != nullptr; }

  json* Place(json value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Level& level = levels_.back();
    if (level.value->is_array()) {
      level.value->push_back(std::move(value));
      return &level.value->back();
    }
    json& slot = (*level.value)[level.key];
    slot = std::move(value);
    return &slot;
  }

  bool Open(json empty) {
    if (levels_.size() >= kMaxContentDepth)
      return Fail(Where() + "nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
    json* value = Place(std::move(empty));
    levels_.push_back({value, {}, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  // "swordSets[2]: " for the innermost container being read; empty at the top.
  std::string Where() const {
    std::string path;
    for (size_t i = 1; i < levels_.size(); ++i) {  // the document itself has no name
      const Level& parent = levels_[i - 1];
      if (parent.value->is_array())
        path += "[" + std::to_string(parent.value->size() - 1) + "]";
      else
        path += (path.empty() ? "" : ".") + QuoteForMessage(parent.key);
    }
    return path.empty() ? "" : path + ": ";
  }

  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = fileName_ + ": " + message;
    return false;
  }

  // nlohmann's message quotes the token it stopped at, which can be a whole unterminated string.
  static constexpr size_t kMaxParseMessageBytes = 300;

  const std::string& fileName_;
  json root_;
  std::vector<Level> levels_;
  std::string error_;
};

size_t CodePoints(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string QuoteForMessage(std::string_view text) { return Shorten(text, kMaxQuotedBytes); }

std::string DescribeForMessage(const nlohmann::json& value) {
  switch (value.type()) {
    case json::value_t::object: return "an object of " + std::to_string(value.size()) + " fields";
    case json::value_t::array: return "a list of " + std::to_string(value.size()) + " values";
    case json::value_t::string: return "\"" + QuoteForMessage(value.get_ref<const std::string&>()) + "\"";
    default: return value.dump();
  }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) return FileError(file, "is a directory, not a content file");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return FileError(file, "is not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileError(file, std::string("cannot read: ") + std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return FileError(file, std::string("cannot read: ") + std::strerror(errno));
  return ParseJsonText(text.str(), file.string());
}

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& fileName) {
  CheckedDocument document(fileName);
  if (!json::sax_parse(text, &document)) return Error{document.error()};
  return std::move(document.root());
}

Error FileError(const std::filesystem::path& file, const std::string& message) {
  return Error{file.string() + ": " + message};
}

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
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(0);
  if (!v->is_number_integer() || v->get<int64_t>() < minimum || v->get<int64_t>() > INT32_MAX) {
    Fail(field,
         "expected an integer of at least " + std::to_string(minimum) + ", got " + DescribeForMessage(*v));
    return 0;
  }
  return v->get<int>();
}

bool EntryReader::Bool(const char* field, std::optional<bool> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(false);
  if (!v->is_boolean()) {
    Fail(field, "expected true or false, got " + DescribeForMessage(*v));
    return false;
  }
  return v->get<bool>();
}

std::string EntryReader::String(const char* field, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or("");
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    Fail(field, "expected a non-empty string, got " + DescribeForMessage(*v));
    return "";
  }
  const std::string& text = v->get_ref<const std::string&>();
  if (const size_t length = CodePoints(text); length > kMaxContentTextLength) {
    Fail(field, "longer than " + std::to_string(kMaxContentTextLength) + " characters (" +
                    std::to_string(length) + "): " + DescribeForMessage(*v));
    return "";
  }
  return text;
}

Color EntryReader::ColorHex(const char* field, std::optional<Color> fallback) {
  const nlohmann::json* v = Field(field, !fallback);
  if (!v) return fallback.value_or(Color{});
  const std::string text = v->is_string() ? v->get<std::string>() : "";
  const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                          text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!wellFormed) {
    Fail(field, "expected \"#RRGGBB\", got " + DescribeForMessage(*v));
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
      error_ = file_ + ": " + entry_ + ": field \"" + QuoteForMessage(it.key()) + "\": unknown field";
      return;
    }
  }
}

}  // namespace hs
