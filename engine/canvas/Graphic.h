#pragma once
// Base of everything the canvas draws (Image, RawImage, Text): a colour, whether it takes pointer
// hits, and the triangles it contributes in its element's own space.
//
// A graphic needs a RectTransform on its object (make elements with NewUiObject). It is drawn
// and hit-tested while it is active and enabled, in hierarchy order.

#include <memory>
#include <vector>

#include "engine/canvas/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

class RectTransform;

struct GraphicMesh {
  std::shared_ptr<Texture> texture;    // null draws untextured
  std::vector<ScreenVertex> vertices;  // element space, triangle list
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // false: pointer hits pass through to what lies below

  RectTransform* rectTransform() const;
  // A colour multiplied in at draw time, owned by the element's button (its pressed and disabled
  // looks), so tinting never overwrites `color`.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& value) { tint_ = value; }
  Color drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

  // `rect` is rectTransform()->rect(); `pixelsPerUnit` is how many screen pixels one unit of the
  // element's space covers, for graphics that rasterise at screen resolution.
  virtual void BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const = 0;

 private:
  Color tint_ = Color::White();
  mutable Ref<RectTransform> cachedRect_;
};

}  // namespace hs
