#pragma once
// How far a point on the table lies outside a rectangle: the world bounds of a renderer seen from
// above (x and z only), widened by a margin (`forgiveBoundaryLength`; negative narrows it).
//
//   const Vector3 excess = GetExtrudeDeltaVec(p, plate->bounds(), 0.1f);
//   if (glm::length(excess) > 0.f) p -= excess;   // pulled back onto the edge
//
// Both results have y = 0, and both are zero for a point level with the centre in x or in z
// (there is no quadrant, hence no corner).

#include "engine/math/Bounds.h"

namespace hs {

// The corner of the widened rectangle in the quadrant of `p`.
Vector3 GetExtrudeStandardVec(const Vector3& p, const Bounds& bounds, float margin);
// The excess of `p` beyond that corner's two edges; zero on each axis where it is inside.
Vector3 GetExtrudeDeltaVec(const Vector3& p, const Bounds& bounds, float margin);

}  // namespace hs
