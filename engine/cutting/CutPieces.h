#pragma once
// Cutting one scene object in two along a world segment.
//
//   std::vector<GameObject*> pieces = CutAlongSegment(*target, tipStart, tipEnd);
//   if (pieces.empty()) return;   // refused: the reason is in the log, the target is untouched
//
// The cutting plane contains the segment and the world forward axis (+z), which is the cut a side
// view shows as the swipe itself. On success the two pieces are new objects under the target's
// parent, with its local pose and layer: the sliced mesh (the target's materials, then the cap
// material on the cut face), a convex or triangle MeshCollider and a dynamic Rigidbody at rest,
// and a CuttableTarget with the same settings. The target's object is then deactivated rather
// than destroyed, so game code that still reads it (a dummy's state) keeps working; it goes with
// its parent. Children of the target object are hidden with it; only its own mesh is cut.

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/cutting/CuttableTarget.h"
#include "engine/geometry/MeshSlicer.h"

namespace hs {

// The world plane through `start` holding start -> end and +z; none when the segment is too short
// or runs along +z.
std::optional<geometry::SlicePlane> SegmentPlane(const Vector3& start, const Vector3& end);

// The pieces, positive side (along the plane's normal) first; empty when the target is disabled,
// draws no mesh, or the cut is degenerate (each logged as a warning).
std::vector<GameObject*> CutAlongSegment(CuttableTarget& target, const Vector3& start, const Vector3& end);

}  // namespace hs
