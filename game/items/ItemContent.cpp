/*
 * Both loaders run before anything is built: a failure in either returns its error, and only when
 * both results are in hand is the catalogue built and the slot list moved into the progress bar.
 */
#include "game/items/ItemContent.h"

#include "game/items/CatalogueLoader.h"
#include "game/items/LevelCycleLoader.h"

namespace hs {

std::filesystem::path ContentDataDir() { return HS_CONTENT_DATA_DIR; }

Result<void> LoadItemContent(const std::filesystem::path& dataDir, ResourceManager& resources,
                             LevelProgressBar& levelProgressBar, Transform* templatesParent) {
  Result<CatalogueSpec> catalogue = LoadCatalogue(dataDir / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  Result<std::vector<LevelProgressPlan>> slots = LoadLevelCycle(dataDir / "levels.json");
  if (!slots) return Error{slots.error()};
  BuildCatalogue(*catalogue, resources, templatesParent);
  levelProgressBar.levelProgressPlans = std::move(*slots);
  return {};
}

}  // namespace hs
