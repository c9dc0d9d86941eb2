// `hearthsmith bake`: bakes every sword set of the catalogue headless (pieces, colliders, the
// 2,000 surface points, the handle point, the traced answer line) and renders every item's picture
// through offscreen GL, and stores both with the content. `hearthsmith bake --pictures` renders the
// pictures only. `hearthsmith bake --check` bakes the sword sets afresh and compares with what is
// stored instead, naming the first sword set and field that differ; CI runs it. The check leaves
// the pictures out: software GL may draw slightly different pixels on another machine.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Registry.h"
#include "content/model/ItemPictureBake.h"
#include "content/model/ItemPictures.h"
#include "content/model/SwordSetBake.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int BakeSwordSets(const Options& options, bool check) {
  const auto start = std::chrono::steady_clock::now();
  Result<std::vector<content::BakedSwordSet>> fresh = content::BakeEverySwordSet(options.contentDir);
  if (!fresh) {
    std::fprintf(stderr, "hearthsmith: bake failed: %s\n", fresh.error().c_str());
    return 1;
  }
  const double seconds = SecondsSince(start);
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

int BakePictures(const Options& options) {
  const auto start = std::chrono::steady_clock::now();
  // Rendered offscreen unless the caller chose a video driver; the window itself is never shown.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  std::unique_ptr<Window> window = Window::Open({.width = 64, .height = 64}, error);
  if (!window) {
    std::fprintf(stderr, "hearthsmith: bake: item pictures need a GL context: %s\n", error.c_str());
    return 1;
  }
  GlBackend gl({.renderTargetSamples = 4});  // offline pictures keep smooth edges
  Result<int> written = content::BakeItemPictures(options.contentDir, gl);
  if (!written) {
    std::fprintf(stderr, "hearthsmith: bake: item pictures: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("bake: %d item pictures in %.2f s, written to %s\n", *written, SecondsSince(start),
              (options.contentDir / content::kItemPicturesDir).c_str());
  return 0;
}

int RunBakeCommand(const Options& options) {
  bool check = false, picturesOnly = false;
  for (size_t i = 1; i < options.command.size(); ++i) {
    if (options.command[i] == "--check") {
      check = true;
    } else if (options.command[i] == "--pictures") {
      picturesOnly = true;
    } else {
      std::fprintf(stderr, "hearthsmith: bake takes only --check or --pictures, not '%s'\n",
                   options.command[i].c_str());
      return 2;
    }
  }
  if (check && picturesOnly) {
    std::fprintf(stderr, "hearthsmith: bake --check compares the sword sets only; drop --pictures\n");
    return 2;
  }
  if (picturesOnly) return BakePictures(options);
  if (const int swordSets = BakeSwordSets(options, check); swordSets != 0 || check) return swordSets;
  return BakePictures(options);
}

const CommandRegistration bakeCommand("bake", &RunBakeCommand);

}  // namespace
}  // namespace hs
