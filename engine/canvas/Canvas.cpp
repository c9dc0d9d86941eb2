/*
 * Works out how many screen pixels one canvas unit covers, derives the root rectangle's size from
 * that, and writes both to the canvas's RectTransform. FitToScreen gets the screen size from its
 * caller. Enabling and disabling put the canvas in the scene's CanvasSystem and take it out again.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hs {

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
  // A zero size would reach log2 or a division below; 1 also keeps RootSizeFor's divisor above
  // zero.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f ||
      screenSize.y <= 0.f)
    return 1.f;
  const Vector2 ratio = screenSize / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Fit) return std::min(ratio.x, ratio.y);
  // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give 2^0
  // = 1, where a plain average gives 1.25.
  const float logWidth = std::log2(ratio.x);
  const float logHeight = std::log2(ratio.y);
  return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::RootSizeFor(Vector2 screenSize) const {
  const Vector2 size = screenSize / ScaleFactorFor(screenSize);
  if (screenMatchMode != ScreenMatchMode::Fit) return size;
  // With a 1080x1920 reference, a 2160x1920 screen has scale 1 and its 2160 units are cut to 1080.
  return {std::min(size.x, referenceResolution.x), size.y};
}

void Canvas::FitToScreen(Vector2 screenSize) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  scaleFactor_ = ScaleFactorFor(screenSize);
  // Called many times a frame: write only what changed, since any Transform write makes every
  // element recompute its world matrix.
  const Vector2 centre(0.5f);
  if (rt->anchorMin() != centre || rt->anchorMax() != centre) rt->SetAnchors(centre, centre);
  if (rt->pivot() != centre) rt->SetPivot(centre);
  rt->SetSizeDelta(RootSizeFor(screenSize));
  Transform* t = transform();
  const Vector3 position(screenSize.x * 0.5f, screenSize.y * 0.5f, 0.f),
      scale(scaleFactor_, scaleFactor_, 1.f);
  if (t->localPosition() != position) t->SetLocalPosition(position);
  if (t->localRotation() != kIdentityRotation) t->SetLocalRotation(kIdentityRotation);
  if (t->localScale() != scale) t->SetLocalScale(scale);
}

void Canvas::OnEnable() { scene()->System<CanvasSystem>().Register(this); }

void Canvas::OnDisable() { scene()->System<CanvasSystem>().Unregister(this); }

void Canvas::Update() { scene()->System<CanvasSystem>().DispatchPointerOnce(); }

}  // namespace hs
