#pragma once
// Any texture in a rectangle, such as a render target showing a 3D preview.
//
//   auto* preview = NewUiObject("Preview", panel)->AddComponent<RawImage>();
//   preview->texture = previewTarget;   // drawn as it is at render time, every frame

#include "engine/canvas/Graphic.h"
#include "engine/canvas/ImageGeometry.h"

namespace hs {

class RawImage final : public ComponentT<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;  // null draws plain colour
  UvRect uvRect;                     // the part of the texture shown

  void BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const override;
};

}  // namespace hs
