#pragma once
// Plain 2D polygons: a closed loop of points, last joined to first, no repeated closing point.
// Counter-clockwise means positive signed area with x to the right and y up. Content outlines lie
// in a model's x-z plane: 2D (x, y) is 3D (x, z).
//
//   Polygon2 square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
//   SignedArea(square);                  // 1
//   Polygon2 inner = Inset(square, 0.1f);   // 0.8 x 0.8, same winding and vertex count

#include <span>
#include <vector>

#include "engine/math/MathTypes.h"

namespace hs::geometry {

using Polygon2 = std::vector<Vector2>;

float SignedArea(std::span<const Vector2> polygon);
bool IsCounterClockwise(std::span<const Vector2> polygon);
Polygon2 Reversed(std::span<const Vector2> polygon);
Polygon2 CounterClockwise(std::span<const Vector2> polygon);  // the same loop, reversed if needed

// Even-odd rule; a point exactly on an edge may land either way.
bool ContainsPoint(std::span<const Vector2> polygon, const Vector2& point);

// At least three points, no zero-length edge, non-zero area, and no two edges meet except adjacent
// ones at their shared corner. Collinear neighbours are allowed.
bool IsSimple(std::span<const Vector2> polygon);

// True when segments ab and cd share any point (touching counts).
bool SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);

// Every point of `inner` strictly inside `outer` and no edges touching: a hole that fits.
bool LoopInside(std::span<const Vector2> inner, std::span<const Vector2> outer);

// No point of either loop inside the other and no edges touching.
bool LoopsApart(std::span<const Vector2> a, std::span<const Vector2> b);

// Moves every edge inward by `distance` (outward when negative), keeping vertex count and winding:
// corner i of the result is where the two moved edges beside corner i meet. Mitres are clamped
// to 4 x distance so near-reversing corners stay bounded. The result is not checked: call IsSimple
// on it, since an inset wider than half the polygon's narrowest part folds over itself.
Polygon2 Inset(std::span<const Vector2> polygon, float distance);

}  // namespace hs::geometry
