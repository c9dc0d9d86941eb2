// `hearthsmith bake`: bakes every sword set of the catalogue headless (pieces, colliders, the
// 2,000 surface points, the handle point, the traced answer line) and stores the results with the
// content. `hearthsmith bake --check` bakes afresh and compares with what is stored instead,
// naming the first sword set and field that differ; CI runs it.

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Registry.h"
#include "content/model/SwordSetBake.h"

namespace hs {
namespace {

int RunBakeCommand(const Options& options) {
  bool check = false;
  for (size_t i = 1; i < options.command.size(); ++i) {
    if (options.command[i] != "--check") {
      std::fprintf(stderr, "hearthsmith: bake takes only --check, not '%s'\n", options.command[i].c_str());
      return 2;
    }
    check = true;
  }
  const auto start = std::chrono::steady_clock::now();
  Result<std::vector<content::BakedSwordSet>> fresh = content::BakeEverySwordSet(options.contentDir);
  if (!fresh) {
    std::fprintf(stderr, "hearthsmith: bake failed: %s\n", fresh.error().c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::filesystem::path file = options.contentDir / content::kBakedSwordSetsFile;
  if (check) {
    Result<std::vector<content::BakedSwordSet>> stored = content::LoadBakedSwordSets(file);
    if (!stored) {
      std::fprintf(stderr, "hearthsmith: bake --check: %s\n", stored.error().c_str());
      return 1;
    }
    if (std::optional<std::string> diff = content::FirstDifference(*stored, *fresh)) {
      std::fprintf(stderr, "hearthsmith: bake --check: %s: %s (run `hearthsmith bake`)\n", file.c_str(),
                   diff->c_str());
      return 1;
    }
    std::printf("bake --check: %zu sword sets match %s\n", fresh->size(), file.c_str());
    return 0;
  }
  if (Result<void> saved = content::SaveBakedSwordSets(file, *fresh); !saved) {
    std::fprintf(stderr, "hearthsmith: bake: %s\n", saved.error().c_str());
    return 1;
  }
  std::printf("bake: %zu sword sets in %.2f s, written to %s\n", fresh->size(), seconds, file.c_str());
  return 0;
}

const CommandRegistration bakeCommand("bake", &RunBakeCommand);

}  // namespace
}  // namespace hs
