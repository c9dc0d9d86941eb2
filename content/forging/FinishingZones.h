#pragma once
// The props and designer values of the last forging steps' zones: the grinder's heights and tilt
// and the bench top the knocked-off lumps land on (grinding), and the boiling coating pot with its
// fire, bubbles and steam (coating).

#include "content/common/GameBuild.h"

namespace hs {
class BladeCoatingZone;
class GrindingZone;
}  // namespace hs

namespace hs::content {

// The zone templates sit at the world origin; their copies stand on the steps' spawn points.
void DressGrindingZone(GrindingZone& zone);
void DressBladeCoatingZone(BladeCoatingZone& zone);

}  // namespace hs::content
