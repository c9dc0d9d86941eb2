#pragma once
// The ore lump: a faceted low-poly rock about 0.24 units across, centred on the origin, flat
// shaded so each facet catches the light on its own. Each ore kind gets its own jitter of the same
// shape, from its unique index alone, so a kind's lump is bit-identical on every run.

#include <memory>

#include "engine/render/Mesh.h"

namespace hs::content {

inline constexpr float kOreLumpRadius = 0.12f;

std::shared_ptr<Mesh> BuildOreLumpModel(int oreUniqueIndex);

}  // namespace hs::content
