#pragma once
// The anchored drag the steering steps share: a finger movement becomes a target position
// measured from where the dragged thing and the finger were when the anchor was taken, never
// accumulated frame by frame. Each zone keeps one and states its own mapping, working height and
// limits.
//
//   if (Input::GetMouseButtonDown(0)) drag.TakeAnchor(rig->transform()->position(), mouse);
//   else if (Input::GetMouseButton(0)) {
//     const Vector3 target = drag.previousToolsParentPos + MyMapping(drag.PointerDelta(mouse));
//     if (outside(target)) drag.TakeAnchor(rig->transform()->position(), mouse);  // drop the excess
//     else rig->SetTargetPos(target, true);
//   }
//
// Re-anchoring instead of moving is how a zone rejects a move beyond its area: the part of the
// movement past the boundary is dropped, and moving back inwards takes effect at once.

#include "engine/math/MathTypes.h"

namespace hs {

struct AnchoredDrag {
  Vector3 previousToolsParentPos{0.f};  // world position of the dragged thing at the anchor
  Vector3 previousMousePos{0.f};        // pointer position at the anchor (pixels, z = 0)

  void TakeAnchor(const Vector3& draggedPos, const Vector3& mousePos) {
    previousToolsParentPos = draggedPos;
    previousMousePos = Vector3(mousePos.x, mousePos.y, 0.f);
  }
  // The pointer's movement since the anchor, in pixels.
  Vector3 PointerDelta(const Vector3& mousePos) const {
    return Vector3(mousePos.x, mousePos.y, 0.f) - previousMousePos;
  }
  // The anchor position with its height replaced by the zone's working height.
  Vector3 AnchorAtHeight(float height) const {
    return {previousToolsParentPos.x, height, previousToolsParentPos.z};
  }
};

}  // namespace hs
