/*
 * Carries out the support commands on the save store and turns each outcome into an exit code. The
 * save command works on the store directly, parsing a typed value from text and printing what was
 * written as key, type and value parted by tabs. The dev command goes through the game's own
 * managers instead, which it sets up in a small scene filled with the item content. Bad words end
 * in Usage, and failed results end in Done.
 */
#include "app/SaveCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Registry.h"
#include "content/items/ItemContent.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/items/DataController.h"
#include "game/items/ResourceManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

const CommandRegistration saveCommand("save", &RunSaveCommand);
const CommandRegistration devCommand("dev", &RunDevCommand);

// Returns the usage exit code, so that a caller can print the message and leave in one statement.
int Usage(const char* message) {
  std::fprintf(stderr, "hearthsmith: %s\n  %s", message,
               "save show | save set KEY VALUE --type int|float|string | save reset\n"
               "  dev coins N | dev own-all true|false\n");
  return 2;
}

// The whole text must be a number that fits an int: "12x" stops at the x and is refused, and so is
// 2147483648, one past the largest 32-bit int. from_chars takes a leading minus but no plus and no
// space.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(const std::string& text) {
  // On an empty text strtof stops at once on the terminating zero, which the check below would
  // take for a full read and return as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  // Text left over after the number is refused, as are "nan", "inf" and numbers too large for a
  // float, which strtof turns into infinity.
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<StoreValue> ParseValue(const std::string& text, StoreValueType type) {
  switch (type) {
    case StoreValueType::Int:
      // Naming the alternative outright makes the stored type the one asked for, whatever
      // conversions the value would allow.
      if (auto v = ParseInt(text)) return StoreValue(std::in_place_type<int>, *v);
      return std::nullopt;
    case StoreValueType::Float:
      if (auto v = ParseFloat(text)) return StoreValue(std::in_place_type<float>, *v);
      return std::nullopt;
    case StoreValueType::String: return StoreValue(std::in_place_type<std::string>, text);
  }
  return std::nullopt;
}

// Strings are printed as JSON strings so that spaces, quotes and newlines stay unambiguous.
std::string Show(const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so 0.1 stored as a float
    // shows as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
    return text;
  }
  return nlohmann::json(std::get<std::string>(value)).dump();
}

// The entry is built only to ask it for the type that belongs to the value.
void PrintEntry(const std::string& key, const StoreValue& value) {
  StoreEntry entry{key, value};
  std::printf("%s\t%s\t%s\n", key.c_str(), ToString(entry.type()), Show(value).c_str());
}

int Done(const Result<void>& result) {
  if (result) return 0;
  std::fprintf(stderr, "hearthsmith: %s\n", result.error().c_str());
  return 1;
}

int SaveSet(const std::vector<std::string>& words) {
  std::vector<std::string> positional;
  std::optional<StoreValueType> type;
  // Words 0 and 1 are the command and its verb. The option may stand anywhere after them, so "save
  // set k --type int 5" still gives the key k and the value 5. When --type comes twice the last
  // one holds, and neither a key nor a value can itself be "--type".
  for (size_t i = 2; i < words.size(); ++i) {
    if (words[i] == "--type") {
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
  if (!value) return Usage(("\"" + positional[1] + "\" is not a valid " + ToString(*type)).c_str());
  // Done gives 0 on success, so only a failed write returns here. The line printed afterwards
  // shows the parsed value, not the text typed: 1.50 as a float comes back as 1.5.
  if (int failed = Done(SaveStore::Get().Set(positional[0], *value))) return failed;
  PrintEntry(positional[0], *value);
  return 0;
}

// The managers the dev operations need, with the shipped catalogue and level cycle.
struct DevScene {
  Scene scene;
  DataController* data = nullptr;
  ResourceManager* resources = nullptr;
  std::string error;

  explicit DevScene(const std::filesystem::path& contentDir) {
    scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
    auto* bar = scene.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
    GameObject* holder = scene.CreateGameObject("ResourceManager");
    // The holder is inactive while the content is loaded and is switched on only after that, so
    // the manager becomes active with its catalogue already filled.
    holder->SetActive(false);
    resources = holder->AddComponent<ResourceManager>();
    if (Result<void> loaded = LoadItemContent(contentDir, *resources, *bar, nullptr); !loaded) {
      error = loaded.error();
      return;
    }
    holder->SetActive(true);
    // Created last and only after a good load, so a null data pointer tells the caller that
    // loading failed and that error holds the reason.
    data = scene.CreateGameObject("DataController")->AddComponent<DataController>();
  }
};

}  // namespace

bool OpenSaveStore(const Options& options) {
  if (Result<void> opened = SaveStore::UseDataDirectory(options.dataDir); !opened) {
    std::fprintf(stderr, "hearthsmith: %s\n", opened.error().c_str());
    return false;
  }
  return true;
}

// The size checks make show and reset refuse extra words, so "save reset KEY" prints the usage and
// removes nothing. The set verb passes its words on unchecked, since SaveSet does its own
// counting.
int RunSaveCommand(const Options& options) {
  const std::vector<std::string>& words = options.command;
  const std::string verb = words.size() > 1 ? words[1] : "";
  if (verb == "show" && words.size() == 2) {
    for (const StoreEntry& entry : SaveStore::Get().Entries()) PrintEntry(entry.key, entry.value);
    return 0;
  }
  if (verb == "set") return SaveSet(words);
  if (verb == "reset" && words.size() == 2) return Done(SaveStore::Get().DeleteAll());
  return Usage("save needs show, set KEY VALUE --type TYPE, or reset");
}

int RunDevCommand(const Options& options) {
  const std::vector<std::string>& words = options.command;
  if (words.size() != 3) return Usage("dev needs coins N or own-all true|false");
  if (words[1] == "coins") {
    // The number is parsed before the scene is built, so a mistyped amount ends as bad usage
    // without loading any content.
    std::optional<int> coins = ParseInt(words[2]);
    if (!coins) return Usage("dev coins needs a whole number");
    DevScene dev(options.contentDir);
    if (!dev.data) return Done(Error{dev.error});
    dev.data->MakeCoinForTest(*coins);
    // The amount is read back from the controller, so the line shows what it now holds and not
    // simply the number asked for.
    PrintEntry("6Coin_LOCAL", dev.data->Coin_LOCAL());
    return 0;
  }
  if (words[1] == "own-all" && (words[2] == "true" || words[2] == "false")) {
    DevScene dev(options.contentDir);
    if (!dev.data) return Done(Error{dev.error});
    dev.data->MakeAllItemsOwned(words[2] == "true");
    std::printf("%zu items %s\n", dev.resources->AllItemDatas().size(),
                words[2] == "true" ? "owned" : "not owned");
    return 0;
  }
  return Usage("dev needs coins N or own-all true|false");
}

}  // namespace hs
