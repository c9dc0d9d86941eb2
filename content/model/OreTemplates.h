#pragma once
// Gives the catalogue's ore templates (and the wrong ore) what a piece in play needs: the lump
// model in the ore's metal colour, a collider on the ore layer and the Ore component.
//
//   BuildCatalogue(catalogue, *resources, templates);
//   BuildOreTemplates(*resources);

#include "content/common/GameBuild.h"

namespace hs {
class ResourceManager;
}

namespace hs::content {

void BuildOreTemplates(ResourceManager& resources);
// As a content builder (see content/common/GameBuild.h); needs the catalogue.
Result<void> BuildOres(GameBuild& build);

}  // namespace hs::content
