#pragma once
// `hearthsmith --demo cut`: a straw training dummy on its post, slashed once at the start so its two
// pieces fly apart; swiping across what is left (press, drag, release) cuts it again.

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace hs {

Result<void> BuildCuttingDemo(Scene& scene);

}  // namespace hs
