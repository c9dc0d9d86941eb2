#pragma once
// The smithy every scene plays in: a workbench with an anvil and a mold, a brazier with fire, the
// coating pot, ore crates, and the wall behind with its rack of finished swords.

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
