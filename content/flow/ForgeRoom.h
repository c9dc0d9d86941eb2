#pragma once
// The smithy every scene plays in: an anvil on the workbench (each level brings its own mold), a brazier with
// fire, the coating pot, ore crates, and the rack of finished swords. The floor, the wall and the workbench
// itself come with the map styles (content/flow/MapStyles.h).

#include "content/common/GameBuild.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace hs::content {

// Builds the room under a new root named "Forge Room" and returns it.
GameObject* BuildForgeRoom(Scene& scene, Transform* parent);

// The room as a content builder: every scene shows it.
Result<void> BuildForgeRoomScenery(GameBuild& build);

// A brazier of glowing coal with fire, sparks and smoke; returns the fire.
ParticleSystem* BuildBrazier(Transform* parent, Vector3 localPosition);

}  // namespace hs::content
