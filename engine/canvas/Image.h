#pragma once
// A sprite in a rectangle: simple (stretched), sliced (nine-slice by the sprite's borders) or
// filled (a part revealed by fillAmount: horizontal, vertical or radial).
//
//   auto* gauge = NewUiObject("Gauge", hud)->AddComponent<Image>();
//   gauge->sprite = *SpriteAtlas::Shared().Get("white");
//   gauge->type = Image::Type::Filled;
//   gauge->fillMethod = FillMethod::Horizontal;
//   gauge->fillAmount = 0.4f;
//
// With no sprite the rectangle is drawn in plain colour.

#include "engine/canvas/Graphic.h"
#include "engine/canvas/ImageGeometry.h"
#include "engine/canvas/Sprite.h"

namespace hs {

class Image final : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: RadialOrigin's values.
  int fillOrigin = 0;
  float fillAmount = 1.f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;  // simple and filled images keep the sprite's aspect
  // Canvas units per sprite pixel for the nine-slice borders.
  float pixelsPerUnitMultiplier = 1.f;

  // Makes the element the sprite's size in pixels (as canvas units).
  void SetNativeSize();

  void BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const override;
};

}  // namespace hs
