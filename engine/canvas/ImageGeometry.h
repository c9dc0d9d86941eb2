#pragma once
// The triangles of an image: simple, nine-slice and filled. Positions are in the element's own
// space (canvas units), UVs in the sprite's texture; the canvas transforms them to the screen.

#include <vector>

#include "engine/canvas/Rect.h"
#include "engine/math/Color.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class RadialOrigin { Bottom, Right, Top, Left };  // where a radial sweep starts

struct UvRect {
  Vector2 min{0.f}, max{1.f};
};

namespace ImageGeometry {
void AddQuad(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, const Color& color);
// Nine-slice: corners keep their size, edges stretch one way, the centre both. `border` is left,
// bottom, right, top in canvas units, `uvBorder` the same insets in UV units. Borders larger than
// the rectangle shrink in proportion so opposite corners meet instead of overlapping.
void AddSliced(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, Vector4 border,
               Vector4 uvBorder, const Color& color);
// The part of the rectangle that `amount` (0..1) reveals, UVs cut to match.
void AddLinearFill(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, bool vertical,
                   bool fromFarEnd, float amount, const Color& color);
// A pie of `amount` turns swept from `origin` about the centre; clockwise on screen when asked.
void AddRadialFill(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, RadialOrigin origin,
                   bool clockwise, float amount, const Color& color);
// The largest rectangle of the sprite's aspect inside `rect`, placed by the pivot fraction.
Rect FitAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot);
}  // namespace ImageGeometry

}  // namespace hs
