#pragma once
// Turns the catalogue's sword-set and handle entries into the templates play copies: each sword
// set gets its SwordSet over model templates built from its design (AddSwordModels), each handle
// its BladeHandle and model (BuildHandleModel; with SwordModels::WhenLoaded, built on the handle's
// first EnsureLoaded); the ResourceManager gets the mold and answer-line
// materials, the dirt-lump templates and the blade aura template.
//
//   BuildCatalogue(catalogue, *resources, templates);
//   Result<Transform*> models = BuildSwordSetTemplates(*resources, templates);
//   ... then bake them (hearthsmith bake), or, built with SwordModels::WhenLoaded, defer the load
//   of the stored bake (LoadBakedSwordSets), which builds each one's models when it is first used.
//
// The sword sets are left unbaked: no pieces yet.

#include "engine/core/Result.h"

namespace hs {
class ResourceManager;
class SwordSet;
class Transform;
}  // namespace hs

namespace hs::content {

enum class SwordModels { BuildNow, WhenLoaded };

// Returns the inactive parent of the model templates, where AddSwordModels puts later ones.
Result<Transform*> BuildSwordSetTemplates(ResourceManager& resources, Transform* templatesParent,
                                          SwordModels models = SwordModels::BuildNow);

// One sword set's model templates (bladeFBX, bladeMoldFBX, bladeCuttingPartFBX), from its design.
Result<void> AddSwordModels(SwordSet& swordSet, Transform* modelsParent);

}  // namespace hs::content
