// hearthsmith: the game, its engine demos and its support commands.

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/Registry.h"
#include "app/SaveClaim.h"
#include "app/SaveCommands.h"
#include "app/WindowedRunner.h"
#include "app/layout/LayoutCheckRun.h"
#include "app/tour/TourRun.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Settings.h"
#include "engine/store/SaveStore.h"
#include "game/items/StoredTypes.h"

// Exit code 2 stands for a command line that cannot be used, 1 for a start that failed; otherwise
// the chosen runner's own code is passed on.
int main(int argc, char** argv) {
  using namespace hs;
  Options options;
  if (auto error = ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "hearthsmith: %s\n\n%s", error->c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  Log::SetMinLevel(options.logLevel);
  Random::Seed(options.seed);
  std::error_code ec;
  // Comes before the settings, the claim and the store, which are set up after it. A directory
  // that already exists is no error.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "hearthsmith: cannot create the data directory %s: %s\n", options.dataDir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  Settings::Load(options.dataDir);
  // Both return ahead of the claim and of OpenSaveStore below.
  if (!options.tour.empty()) return RunTour(options);       // on a store of its own
  if (options.layoutCheck) return RunLayoutCheck(options);  // on a store of its own
  // A replay plays against the store it recorded, in memory: the player's save is left alone.
  const bool playsOnTheSave = options.command.empty() && options.demo.empty() && options.replay.empty();
  // Declared at this level so that the claim, once taken, is held until main returns. It is taken
  // before the store is opened.
  std::optional<SaveClaim> claim;
  if (playsOnTheSave) {
    Result<SaveClaim> taken = SaveClaim::Take(options.dataDir);
    if (!taken) {
      std::fprintf(stderr, "hearthsmith: %s\n", taken.error().c_str());
      return 1;
    }
    claim.emplace(std::move(*taken));
  }
  // Commands and demos open the store too, but without a claim or the type check; a replay skips
  // all three.
  if (options.replay.empty() && !OpenSaveStore(options)) return 1;
  if (playsOnTheSave) {
    if (Result<void> typed = CheckStoredTypes(SaveStore::Get()); !typed) {
      std::fprintf(stderr, "hearthsmith: %s\n", typed.error().c_str());
      return 1;
    }
  }

  if (!options.command.empty()) {
    // A command is looked at before a demo, so it wins when both are given.
    auto it = Commands().find(options.command[0]);
    if (it == Commands().end()) {
      std::fprintf(stderr, "hearthsmith: unknown command '%s'\n\n%s", options.command[0].c_str(),
                   UsageText().c_str());
      return 2;
    }
    return it->second(options);
  }
  if (!options.demo.empty()) {
    auto it = Demos().find(options.demo);
    if (it == Demos().end()) {
      std::fprintf(stderr, "hearthsmith: unknown demo '%s'\n", options.demo.c_str());
      return 2;
    }
    return it->second(options);
  }
  // A replay ends up here as well, as it names neither a command nor a demo.
  return options.headless ? RunGameHeadless(options) : RunGameWindowed(options);
}
