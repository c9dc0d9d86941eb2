#pragma once
// `hearthsmith --demo render`: a small forge that shows every part of the renderer at once: lit,
// shadowed toon metal whose heat and glow animate, molten liquid, a fill bar, a two-colour line,
// a trail, fire, sparks, smoke and sparkles, and a preview camera's render target on a quad and on
// the screen.

#include "engine/core/Scene.h"

namespace hs {

void BuildRenderDemo(Scene& scene);

}  // namespace hs
