/*
 * Carries out the `save` and `dev` support commands on the save store and opens that store for
 * them and for the game. Two static objects enter the run functions in the Commands() map; a run
 * function checks its words, acts and hands back the exit code. `save` goes straight to
 * SaveStore::Get(), while `dev` builds a small scene so that the game's own DataController does
 * the writing. OpenSaveStore has to come first, since it picks the data directory and the access
 * the later calls work with.
 */
#include "app/SaveCommands.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Registry.h"
#include "content/items/ItemContent.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreText.h"
#include "game/items/DataController.h"
#include "game/items/ResourceManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

// These objects exist for their constructors, which fill the map during static initialisation.
const CommandRegistration saveCommand("save", &RunSaveCommand);
const CommandRegistration devCommand("dev", &RunDevCommand);

// Returns the exit code for bad usage, so callers can end with `return Usage(...)`.
int Usage(const char* message) {
  std::fprintf(stderr, "hearthsmith: %s\n  %s", message,
               "save show | save set KEY VALUE --type int|float|string | save reset\n"
               "  dev coins N | dev own-all true|false\n");
  return 2;
}

// The whole text must be one int: "12x" stops at the x, 2147483648 is out of range, and "", " 5"
// and "+5" do not parse, so all of them give nullopt.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number a float cannot hold (1e-50 would be stored as 0, 1e50 as infinity) is refused.
std::optional<float> ParseFloat(const std::string& text) {
  // strtof reads "" as 0 and leaves end on the terminator, which would pass the check below as a
  // valid 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  float value = std::strtof(text.c_str(), &end);
  // Text left over, as in "1.5x", fails the first test; "inf" and "nan" are read to the end and
  // fail the second.
  if (*end != '\0' || !std::isfinite(value) || errno == ERANGE) return std::nullopt;
  return value;
}

std::optional<StoreValue> ParseValue(const std::string& text, StoreValueType type) {
  switch (type) {
    case StoreValueType::Int:
      if (auto v = ParseInt(text)) return StoreValue(std::in_place_type<int>, *v);
      return std::nullopt;
    case StoreValueType::Float:
      if (auto v = ParseFloat(text)) return StoreValue(std::in_place_type<float>, *v);
      return std::nullopt;
    case StoreValueType::String: return StoreValue(std::in_place_type<std::string>, text);
  }
  return std::nullopt;
}

// Strings are quoted with JSON escapes (\xNN for bytes that are not UTF-8) so that spaces, quotes,
// newlines and any stored bytes stay unambiguous on one line.
std::string Show(const ListedValue& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) {
    char text[32];
    // Nine significant digits are enough to read any float back exactly: 0.1f shows as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
    return text;
  }
  if (auto* wide = std::get_if<OutOfRangeInt>(&value))
    return std::to_string(wide->value) + "\t(outside the 32-bit range: the game reads this key as missing)";
  return QuotedText(std::get<std::string>(value));
}

void PrintEntry(const StoreEntry& entry) {
  std::printf("%s\t%s\t%s\n", KeyText(entry.key).c_str(), ToString(entry.type()), Show(entry.value).c_str());
}

// Widens the value to the listing's type, so that what `set` and `dev coins` print has the same
// three tab-separated columns as `save show`.
void PrintEntry(const std::string& key, const StoreValue& value) {
  PrintEntry(StoreEntry{key, std::visit([](const auto& v) { return ListedValue(v); }, value)});
}

int Done(const Result<void>& result) {
  if (result) return 0;
  std::fprintf(stderr, "hearthsmith: %s\n", result.error().c_str());
  return 1;
}

// The game's write paths log a failed write (already on stderr) and go on; a command must not.
int WriteFailed(const char* command) {
  std::fprintf(stderr, "hearthsmith: %s: a write to the save store failed; see the error above\n", command);
  return 1;
}

int SaveShow() {
  Result<std::vector<StoreEntry>> entries = SaveStore::Get().Entries();
  if (!entries) return Done(Error{entries.error()});
  for (const StoreEntry& entry : *entries) PrintEntry(entry);
  return 0;
}

int SaveSet(const std::vector<std::string>& words) {
  std::vector<std::string> positional;
  std::optional<StoreValueType> type;
  // Words 0 and 1 are "save" and "set". --type may stand before, between or after the key and
  // value, and if it is repeated the last one wins.
  for (size_t i = 2; i < words.size(); ++i) {
    if (words[i] == "--type") {
      // The bounds test comes first, so words[i + 1] is read only when it exists; the assignment
      // keeps the parsed type for use after the loop.
      if (i + 1 >= words.size() || !(type = ParseStoreValueType(words[i + 1])))
        return Usage("--type needs int, float or string");
      ++i;
    } else {
      positional.push_back(words[i]);
    }
  }
  if (positional.size() != 2 || !type) return Usage("save set needs KEY VALUE --type TYPE");
  if (positional[0].empty()) return Usage("the key must not be empty");
  std::optional<StoreValue> value = ParseValue(positional[1], *type);
  if (!value)
    return Usage(
        ("\"" + positional[1] + "\" is not a valid " + ToString(*type) +
         (*type == StoreValueType::Float ? " (a finite number a float can hold without rounding to 0)" : ""))
            .c_str());
  // The entry is printed only after Set succeeds, so a line on stdout means the store took the
  // value.
  if (int failed = Done(SaveStore::Get().Set(positional[0], *value))) return failed;
  PrintEntry(positional[0], *value);
  return 0;
}

// The managers the dev operations need, with the shipped catalogue and level cycle.
struct DevScene {
  Scene scene;
  DataController* data = nullptr;
  ResourceManager* resources = nullptr;
  // Set only when the item content fails to load; data is then still null, which is what callers
  // test.
  std::string error;

  explicit DevScene(const std::filesystem::path& contentDir) {
    scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
    auto* bar = scene.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
    GameObject* holder = scene.CreateGameObject("ResourceManager");
    // Kept inactive while LoadItemContent fills the manager, and switched on only once the content
    // is complete.
    holder->SetActive(false);
    resources = holder->AddComponent<ResourceManager>();
    if (Result<void> loaded = LoadItemContent(contentDir, *resources, *bar, nullptr); !loaded) {
      error = loaded.error();
      return;
    }
    holder->SetActive(true);
    // Made last, when the UI objects and the loaded ResourceManager are already in the scene.
    data = scene.CreateGameObject("DataController")->AddComponent<DataController>();
  }
};

}  // namespace

bool OpenSaveStore(const Options& options) {
  // Listing only reads: it opens the file read-only, so it works on a store that cannot be written.
  const bool onlyReads = options.command == std::vector<std::string>{"save", "show"};
  // The word list must match in full to get read-only access; set, reset, dev and a run without a
  // command get ReadWrite.
  const StoreAccess access = onlyReads ? StoreAccess::ReadOnly : StoreAccess::ReadWrite;
  if (Result<void> opened = SaveStore::UseDataDirectory(options.dataDir, access); !opened) {
    std::fprintf(stderr, "hearthsmith: %s\n", opened.error().c_str());
    return false;
  }
  return true;
}

int RunSaveCommand(const Options& options) {
  const std::vector<std::string>& words = options.command;
  const std::string verb = words.size() > 1 ? words[1] : "";
  if (verb == "show" && words.size() == 2) return SaveShow();
  // No word count is checked here because SaveSet counts its own words, with --type in any
  // position.
  if (verb == "set") return SaveSet(words);
  if (verb == "reset" && words.size() == 2) return Done(SaveStore::Get().DeleteAll());
  return Usage("save needs show, set KEY VALUE --type TYPE, or reset");
}

int RunDevCommand(const Options& options) {
  const std::vector<std::string>& words = options.command;
  // Both operations take exactly one argument, so words[1] and words[2] can be read freely below.
  if (words.size() != 3) return Usage("dev needs coins N or own-all true|false");
  if (words[1] == "coins") {
    // Parsed before the scene is built, so a bad number returns 2 without loading any content.
    std::optional<int> coins = ParseInt(words[2]);
    if (!coins) return Usage("dev coins needs a whole number");
    DevScene dev(options.contentDir);
    if (!dev.data) return Done(Error{dev.error});
    if (!dev.data->MakeCoinForTest(*coins)) return WriteFailed("dev coins");
    // Prints what the controller now reports as its coins, not the number typed.
    PrintEntry("6Coin_LOCAL", dev.data->Coin_LOCAL());
    return 0;
  }
  // Only the exact words true and false pass; "True" or "1" falls through to the usage message.
  if (words[1] == "own-all" && (words[2] == "true" || words[2] == "false")) {
    DevScene dev(options.contentDir);
    if (!dev.data) return Done(Error{dev.error});
    if (!dev.data->MakeAllItemsOwned(words[2] == "true")) return WriteFailed("dev own-all");
    std::printf("%zu items %s\n", dev.resources->AllItemDatas().size(),
                words[2] == "true" ? "owned" : "not owned");
    return 0;
  }
  return Usage("dev needs coins N or own-all true|false");
}

}  // namespace hs
