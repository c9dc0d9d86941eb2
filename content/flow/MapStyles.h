#pragma once
// The three dressings of the forge room, one per level type: warm planks for standard levels,
// quarried stone for special ones, a crimson-and-gold hall for bonus ones. Each dresses the floor,
// the back wall and the workbench under its own root; the stage shows one at a time (ChangeMap).

#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/MapName.h"

namespace hs::content {

// The workbench's top is at y = 0, spanning x -3.2..3.2 and z -3.2..3.8; the wall stands at z 5.4.
std::vector<MapPlan> BuildMapStyles(Transform* room);

}  // namespace hs::content
