/*
 * Stretches an element to the screen's edges: Fit anchors it to its parent's edges and turns the
 * pixel gaps between parent and screen into offsets in the parent's units. The component registers
 * with the canvas system while enabled.
 */
#include "engine/canvas/ScreenFill.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"

namespace hs {

void ScreenFill::Fit(Vector2 screenSize) {
  RectTransform* rt = GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  const Matrix4& toScreen = parent->localToScreenMatrix();
  const Vector2 pixelsPerUnit(glm::length(Vector3(toScreen[0])), glm::length(Vector3(toScreen[1])));
  if (pixelsPerUnit.x <= 0.f || pixelsPerUnit.y <= 0.f) return;
  const Rect parentOnScreen = parent->screenRect();
  // Parent from x 200 to 1000 in a 1200 wide window at 2 pixels per unit: the offsets are -100 and
  // 100.
  const Vector2 toEdgeMin = (Vector2(0.f) - parentOnScreen.min) / pixelsPerUnit;
  const Vector2 toEdgeMax = (screenSize - parentOnScreen.max) / pixelsPerUnit;
  // Starts from the current values so an axis that is not filled passes through unchanged.
  Vector2 anchorMin = rt->anchorMin(), anchorMax = rt->anchorMax();
  Vector2 offsetMin = rt->offsetMin(), offsetMax = rt->offsetMax();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? fillWidth : fillHeight)) continue;
    anchorMin[axis] = 0.f;
    anchorMax[axis] = 1.f;
    offsetMin[axis] = toEdgeMin[axis];
    offsetMax[axis] = toEdgeMax[axis];
  }
  // Any RectTransform write makes every element lay out again: write only what changed.
  if (rt->anchorMin() != anchorMin || rt->anchorMax() != anchorMax) rt->SetAnchors(anchorMin, anchorMax);
  // Offsets come back through float arithmetic, so an exact test could write, and lay out, at each
  // fit.
  constexpr float kTolerance = 1e-3f;
  if (glm::any(glm::greaterThan(glm::abs(rt->offsetMin() - offsetMin), Vector2(kTolerance))))
    rt->SetOffsetMin(offsetMin);
  if (glm::any(glm::greaterThan(glm::abs(rt->offsetMax() - offsetMax), Vector2(kTolerance))))
    rt->SetOffsetMax(offsetMax);
}

void ScreenFill::OnEnable() { scene()->System<CanvasSystem>().Register(this); }

void ScreenFill::OnDisable() { scene()->System<CanvasSystem>().Unregister(this); }

}  // namespace hs
