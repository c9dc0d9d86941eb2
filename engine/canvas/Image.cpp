/*
 * Turns an image's settings into triangles. BuildMesh picks the texture, UV range and tinted
 * colour, then lets the image type decide which ImageGeometry helper appends vertices to the mesh.
 * Building reads the component without changing it.
 */
#include "engine/canvas/Image.h"

#include "engine/canvas/RectTransform.h"

namespace hs {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size.y);
}

void Image::BuildMesh(const Rect& rect, float, GraphicMesh& out) const {
  const Color c = drawColor();
  UvRect uv;
  if (sprite) {
    out.texture = sprite->texture;
    uv = {sprite->uvMin, sprite->uvMax};
  }
  Rect area = rect;
  // Sliced images are left out: they must fill the rectangle, and their borders already keep the
  // corners from stretching.
  if (preserveAspect && sprite && type != Type::Sliced)
    area = ImageGeometry::FitAspect(rect, sprite->size, {0.5f, 0.5f});
  switch (type) {
    case Type::Simple: ImageGeometry::AddQuad(out.vertices, area, uv, c); break;
    case Type::Sliced: {
      if (!sprite || sprite->border == Vector4(0.f)) {
        ImageGeometry::AddQuad(out.vertices, area, uv, c);
        break;
      }
      const Vector2 uvPerPixel = (uv.max - uv.min) / sprite->size;
      // Converts border pixels to UV insets: a 16 pixel border on a 64 pixel sprite spanning UV 0
      // to 0.5 gives 16 * 0.5 / 64 = 0.125. The multiplier below scales only the drawn border,
      // never this texture inset.
      const Vector4 uvBorder = sprite->border * Vector4(uvPerPixel, uvPerPixel);
      ImageGeometry::AddSliced(out.vertices, area, uv, sprite->border * pixelsPerUnitMultiplier, uvBorder, c);
      break;
    }
    case Type::Filled:
      if (fillMethod == FillMethod::Radial360)
        ImageGeometry::AddRadialFill(out.vertices, area, uv,
                                     static_cast<RadialOrigin>(Clamp(fillOrigin, 0, 3)), fillClockwise,
                                     fillAmount, c);
      else
        ImageGeometry::AddLinearFill(out.vertices, area, uv, fillMethod == FillMethod::Vertical,
                                     fillOrigin == 1, fillAmount, c);
      break;
  }
}

}  // namespace hs
