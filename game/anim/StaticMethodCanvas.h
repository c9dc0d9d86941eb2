#pragma once
// The game's pointer-over-UI check, hit-target switch and rectangle edge setters.
//
//   if (StaticMethod::IsPointerOverUIObject(Input::mousePosition())) return;  // a tap on the HUD
//   StaticMethod::SetRayCastTargetRecursively(popUp->transform(), false);
//   RectTransformExtensions::SetTop(banner, 0);

#include "engine/canvas/RectTransform.h"
#include "engine/core/Transform.h"

namespace hs {

namespace StaticMethod {
// True when the active scene's canvases have at least one hit-taking element at the point
// (screen pixels, origin lower-left). False when the scene has no canvas.
bool IsPointerOverUIObject(Vector2 touchPos);
// Sets raycastTarget on every Image of `parent` and all its descendants, active or not.
void SetRayCastTargetRecursively(Transform* parent, bool b);
}  // namespace StaticMethod

// Edge insets of a stretched rectangle: left and bottom from the lower-left anchor, right and
// top from the upper-right anchor, measured inwards.
namespace RectTransformExtensions {
void SetLeft(RectTransform* rt, float left);
void SetRight(RectTransform* rt, float right);
void SetTop(RectTransform* rt, float top);
void SetBottom(RectTransform* rt, float bottom);
}  // namespace RectTransformExtensions

}  // namespace hs
