#pragma once
// What the bot can see on the screen: where an on-screen element is and whether a finger put
// there would reach it, and where a world object appears through the main camera. It reads only
// what a player sees (element placement, what is shown, what covers what), never game logic.

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"

namespace hs {
class GameObject;
class Scene;
}  // namespace hs

namespace hs::bot {

// The element is up on the screen: active and, where it shows and hides through its animation, shown.
bool IsShown(const GameObject* element);
// The centre of the element's screen rectangle when it is shown and a press there lands on it
// (nothing covers it); none otherwise.
std::optional<Vector2> PressPoint(const Scene& scene, const GameObject* element);
// Where a world point appears on the screen, when it is in front of the main camera and inside
// the screen.
std::optional<Vector2> ScreenPoint(const Vector3& world);
// Where a world point in front of the main camera projects, on the screen or off its edges (a
// blade reaching out of the picture).
std::optional<Vector2> ProjectedPoint(const Vector3& world);
// A press at `at` reaches no UI element that takes presses: it is a press on the game world.
bool IsOpenGround(const Scene& scene, Vector2 at);

}  // namespace hs::bot
