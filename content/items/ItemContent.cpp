/*
 * Loads the catalogue and the level cycle, checks one against the other and only then hands them
 * on. LoadItemContent keeps both results in locals and returns the first error, so building the
 * templates and storing the slots come last.
 */
#include "content/items/ItemContent.h"

#include "content/items/CatalogueLoader.h"
#include "content/items/ContentJson.h"
#include "content/items/LevelCycleLoader.h"

namespace hs {
namespace {

// A special or bonus slot with no sword set of its grade would give a mission without a sword.
Result<void> CheckSlotsHaveSwordSets(const std::filesystem::path& levelsFile,
                                     const std::vector<LevelProgressPlan>& slots,
                                     const CatalogueData& catalogue) {
  for (const LevelProgressPlan& slot : slots) {
    if (slot.levelType == LevelType::StandardStage) continue;
    // Standard slots were skipped above, so whatever isn't special is treated as bonus. A new
    // level type would also need a bonus sword set until it gets its own case here.
    const ItemGrade grade = slot.levelType == LevelType::SpecialStage ? ItemGrade::Special : ItemGrade::Bonus;
    bool found = false;
    for (const CatalogueItem& swordSet : catalogue.swordSets) found = found || swordSet.grade == grade;
    if (!found)
      return FileError(levelsFile, "slots[" + std::to_string(slot.index) +
                                       "]: field \"levelType\": " + ToString(slot.levelType) + " needs a " +
                                       ToString(grade) + " sword set in the catalogue");
  }
  return {};
}

}  // namespace

Result<void> LoadItemContent(const std::filesystem::path& contentDir, ResourceManager& resources,
                             LevelProgressBar& levelProgressBar, Transform* templatesParent) {
  const std::filesystem::path dataDir = contentDir / "data";
  Result<CatalogueData> catalogue = LoadCatalogue(dataDir / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  Result<std::vector<LevelProgressPlan>> slots = LoadLevelCycle(dataDir / "levels.json");
  if (!slots) return Error{slots.error()};
  // This check needs both files loaded. It is given the path of levels.json because its message
  // points at a slot, such as slots[3].
  if (Result<void> r = CheckSlotsHaveSwordSets(dataDir / "levels.json", *slots, *catalogue); !r) return r;
  BuildCatalogue(*catalogue, resources, templatesParent);
  levelProgressBar.levelProgressPlans = std::move(*slots);
  return {};
}

}  // namespace hs
