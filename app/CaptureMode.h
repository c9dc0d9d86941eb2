#pragma once
// --capture: the game starts in capture mode (the trailer's camera framings, the HUD not drawn),
// as F9 in the window switches it on and off.

#include "app/Options.h"
#include "engine/core/Scene.h"

namespace hs {

// Switches a freshly built game scene to capture mode when the options ask for it.
void ApplyCaptureOption(Scene& scene, const Options& options);

}  // namespace hs
