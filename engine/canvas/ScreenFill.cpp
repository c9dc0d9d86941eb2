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
  const Vector2 offsetMin = (Vector2(0.f) - parentOnScreen.min) / pixelsPerUnit;
  const Vector2 offsetMax = (screenSize - parentOnScreen.max) / pixelsPerUnit;
  // Any RectTransform write makes every element lay out again: write only what changed.
  if (rt->anchorMin() != Vector2(0.f) || rt->anchorMax() != Vector2(1.f))
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  constexpr float kTolerance = 1e-3f;
  if (glm::any(glm::greaterThan(glm::abs(rt->offsetMin() - offsetMin), Vector2(kTolerance))))
    rt->SetOffsetMin(offsetMin);
  if (glm::any(glm::greaterThan(glm::abs(rt->offsetMax() - offsetMax), Vector2(kTolerance))))
    rt->SetOffsetMax(offsetMax);
}

void ScreenFill::OnEnable() { scene()->System<CanvasSystem>().Register(this); }

void ScreenFill::OnDisable() { scene()->System<CanvasSystem>().Unregister(this); }

}  // namespace hs
