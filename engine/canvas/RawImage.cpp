/*
 * Draws its texture as one tinted quad filling the whole rectangle.
 */
#include "engine/canvas/RawImage.h"

namespace hs {

void RawImage::BuildMesh(const Rect& rect, float, GraphicMesh& out) const {
  out.texture = texture;
  ImageGeometry::AddQuad(out.vertices, rect, uvRect, drawColor());
}

}  // namespace hs
