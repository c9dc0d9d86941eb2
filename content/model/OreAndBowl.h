#pragma once
// The ore pieces and the ore bowl. Every catalogue ore (and the wrong ore) gets its lump model, a
// metal material in its catalogue colour, a rigid body and the Ore component with its sparkle; the
// bowl is a low-poly crucible with the molten surface inside, kept as the stage's template.

#include <memory>

#include "content/common/GameBuild.h"
#include "engine/render/Mesh.h"

namespace hs::content {

// A flat-shaded lump about `radius` across its widest half, shaped by `seed`.
std::shared_ptr<Mesh> OreLumpMesh(float radius, uint32_t seed);

// Makes the catalogue's ore templates pieces of ore; needs the catalogue.
Result<void> BuildOres(GameBuild& build);
// The bowl template on the stage; needs the stage.
Result<void> BuildOreBowl(GameBuild& build);

}  // namespace hs::content
