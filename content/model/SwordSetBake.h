#pragma once
// Sword-set baking as content preparation, and the load of its stored results into play.
//
//   // hearthsmith bake: a scene of its own, every sword set baked headless.
//   Result<std::vector<BakedSwordSet>> fresh = BakeEverySwordSet(contentDir);
//   // The game: the templates rebuilt from the stored results, never traced.
//   if (Result<void> r = LoadBakedSwordSets(*resources, *stored); !r) return r;
//
// Each sword set's bake seeds the random source with its own seed, so a bake gives the same
// sample points on every run.

#include <filesystem>
#include <vector>

#include "content/model/SwordSetBakeStore.h"

namespace hs {
class ResourceManager;
}

namespace hs::content {

// The digest of the models a sword-set template's pieces are copied from.
std::string ModelDigest(const SwordSet& swordSet);

// Bakes one sword-set template in place (made active for the bake, then put back as it was).
BakedSwordSet BakeSwordSetTemplate(SwordSet& swordSet);
// Every catalogue sword set, in catalogue order; an error names a bad catalogue or model.
Result<std::vector<BakedSwordSet>> BakeEverySwordSet(const std::filesystem::path& contentDir);

// Rebuilds every sword-set template of the catalogue from its stored bake. Refuses a sword set with
// no stored bake, one whose models changed since, and, as the catalogue check, one whose answer
// line has no points.
Result<void> LoadBakedSwordSets(ResourceManager& resources, const std::vector<BakedSwordSet>& baked);

// The catalogue check's report of a sword set whose traced answer line is empty, or nothing.
std::optional<std::string> AnswerLineCheck(ResourceManager& resources);

}  // namespace hs::content
