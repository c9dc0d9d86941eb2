#pragma once
// One piñata per nation (the resource registry's pinataPlans): a French rooster, a Japanese daruma
// and a Turkish tulip, each hanging on its rope. The body's direct children are its parts (one
// mesh each, so each gets its own hit box), baked into the Pinata at build time.

#include <vector>

#include "engine/core/Transform.h"
#include "game/items/PinataPlan.h"

namespace hs::content {

std::vector<PinataPlan> BuildPinataPlans(Transform* templates);

}  // namespace hs::content
