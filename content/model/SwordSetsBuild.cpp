/*
 * Reads the stored bake, builds the templates without models, then joins the two, passing on the
 * first error.
 */
#include "content/model/SwordSetsBuild.h"

#include "content/model/SwordSetBake.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/Assert.h"
#include "game/items/ResourceManager.h"

namespace hs::content {

Result<void> BuildSwordSets(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  Result<std::vector<BakedSwordSet>> baked = LoadBakedSwordSets(build.contentDir / kBakedSwordSetsFile);
  if (!baked) return Error{baked.error()};
  // The file is read before this, so an unreadable bake stops the build with no templates made.
  Result<Transform*> models = BuildSwordSetTemplates(*resources, build.templates, SwordModels::WhenLoaded);
  if (!models) return Error{models.error()};
  return LoadBakedSwordSets(*resources, *models, std::move(*baked));
}

}  // namespace hs::content
