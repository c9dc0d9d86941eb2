#pragma once
// Turns the catalogue's sword-set and handle entries into the templates play copies: each sword
// set gets its SwordSet over model templates built from its design (BuildSwordModel), each handle
// its model (BuildHandleModel) and BladeHandle; the ResourceManager gets the mold and answer-line
// materials, the dirt-lump templates and the blade aura template.
//
//   BuildCatalogue(catalogue, *resources, templates);
//   if (Result<void> r = BuildSwordSetTemplates(*resources, templates); !r) return r;
//   ... then either bake them (hearthsmith bake) or load the stored bake (LoadBakedSwordSets).
//
// The sword sets are left unbaked: no pieces yet.

#include "engine/core/Result.h"

namespace hs {
class ResourceManager;
class SwordSet;
class Transform;
}  // namespace hs

namespace hs::content {

Result<void> BuildSwordSetTemplates(ResourceManager& resources, Transform* templatesParent);

}  // namespace hs::content
