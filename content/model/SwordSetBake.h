#pragma once
// Sword-set baking as content preparation, and the load of its stored results into play.
//
//   // hearthsmith bake: a scene of its own, every sword set baked headless.
//   Result<std::vector<BakedSwordSet>> fresh = BakeEverySwordSet(contentDir);
//   // The game: templates built with SwordModels::WhenLoaded, their stored bakes checked now and
//   // loaded when each is first shown or copied, never traced.
//   if (Result<void> r = LoadBakedSwordSets(*resources, modelsParent, *stored); !r) return r;
//
// Each sword set's bake seeds the random source with its own seed, so a bake gives the same
// sample points on every run.

#include <filesystem>
#include <vector>

#include "content/model/SwordSetBakeStore.h"

namespace hs {
class ResourceManager;
class Transform;
}  // namespace hs

namespace hs::content {

// Bakes one sword-set template in place (made active for the bake, then put back as it was).
BakedSwordSet BakeSwordSetTemplate(SwordSet& swordSet);
// Every catalogue sword set, in catalogue order; an error names a bad catalogue or model.
Result<std::vector<BakedSwordSet>> BakeEverySwordSet(const std::filesystem::path& contentDir);

// Gives every sword-set template of the catalogue (built without models) its stored bake, to load
// on first use: the models are then built under `modelsParent`. Refuses, now, a sword set with no
// stored bake, one whose models' inputs changed since, and, as the catalogue check, one whose
// answer line has no points.
Result<void> LoadBakedSwordSets(ResourceManager& resources, Transform* modelsParent,
                                std::vector<BakedSwordSet> baked);

// The catalogue check's report of a sword set whose traced answer line is empty, or nothing.
std::optional<std::string> AnswerLineCheck(ResourceManager& resources);

}  // namespace hs::content
