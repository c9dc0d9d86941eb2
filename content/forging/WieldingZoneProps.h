#pragma once
// What the two wielding zones carry, in the zone's frame (its origin on the floor, the camera
// looking along +z): the rig's spawn point low to the right in front of the camera, the swipe
// plane's marker between the rig and the target, the finger and tip target points, the spot
// where the dummies or the piñata stand, and a floor the cut pieces and broken parts land on.

#include "engine/core/GameObject.h"

namespace hs {
class PinataWieldingZone;
class WieldingZone;
}  // namespace hs

namespace hs::content {

// The ribbon left by the blade tip while the finger is down.
GameObject* BuildSwipeTrailTemplate(Transform* templates);

void BuildWieldingZoneProps(WieldingZone& zone, GameObject* trailTemplate);
void BuildPinataZoneProps(PinataWieldingZone& zone, GameObject* trailTemplate);

}  // namespace hs::content
