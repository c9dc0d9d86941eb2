#pragma once
// `hearthsmith --demo canvas`: a HUD over a small 3D scene that shows every part of the canvas:
// labels, a coin counter, a step bar, a filled gauge with a knob and a radial gauge, a scrolling
// strip of item buttons with icons and prices (one locked), a Next button, a tutorial hand, a 3D
// text label, and the black panel fading in at start and dimming the screen now and then.
// `scripted` (automated runs) adds a drag of the strip, a tap on the locked item and a purchase.

#include "engine/core/Scene.h"

namespace hs {

void BuildCanvasDemo(Scene& scene, bool scripted);

}  // namespace hs
