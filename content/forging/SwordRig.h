#pragma once
// The rig that holds the sword in the wielding steps (the resource registry's
// bladeAnimFormatTemplate): the sword rig's bones and two-slot controller (content/anim), its clip
// player, the clips per animation type and the equip point's two look poses.
//
// Look poses, in the hand's frame: the blade's long axis (+x) turned onto the hand's +y and the
// blade held at its grip. Right keeps that pose in the hand, so the idle clip carries the blade
// upright to the right; Forward lines the blade up with the rig's own up axis through the
// shoulder, so the stab-look, which turns that axis onto the finger target, points the blade at it.

#include "engine/core/GameObject.h"

namespace hs::content {

GameObject* BuildSwordRigTemplate(Transform* templates);

}  // namespace hs::content
