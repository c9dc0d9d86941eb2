#pragma once
// One step of walking around a horizontal slice of a shape with physics rays. From the current
// outline point, chords of a small circle are cast in turn, starting on the outward side of the
// point (along its surface normal) and turning the same way every time; the first chord that
// enters the shape gives the next point. Rays report only surfaces they enter from outside, so
// chords inside the shape pass and the walk keeps one direction.
//
//   RaycastHit hit;
//   if (OutlineRoll::RaycastRoll(point, normal, 0.02f, 50, hit, cuttingPartMask)) point = hit.point;

#include "engine/math/MathTypes.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"

namespace hs::OutlineRoll {

// Reference axis +z (s = +1) when normalDirect.x < 0, else -z (s = -1); circle points
// C_i = startPos + s * radius * (-sin t_i, 0, cos t_i) with t_i = angle(reference, normal) +
// 2 pi i / detailCount; chord i runs from C_i to C_(i+1), the last back to C_0. On no hit `hit` is
// cleared and the result is false.
bool RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius, int detailCount,
                 RaycastHit& hit, LayerMask layerMask);

}  // namespace hs::OutlineRoll
