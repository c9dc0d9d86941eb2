#pragma once
// The shape mark each ore kind carries beside its colour, so ores can be told apart without
// seeing colour: a flat shape about 0.17 units across in the xz plane, facing +y.

#include <memory>

#include "engine/render/Mesh.h"

namespace hs::content {

enum class OreMarkShape { Circle, Triangle, Square, Diamond, Star, Hexagon, Cross };

// The wrong ore takes the cross, which no catalogue ore takes; catalogue ores cycle through the
// other shapes by their unique index.
OreMarkShape OreMarkShapeFor(int oreUniqueIndex, bool wrongOre);

std::shared_ptr<Mesh> BuildOreMarkModel(OreMarkShape shape);

}  // namespace hs::content
