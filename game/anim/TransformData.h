#pragma once
// A snapshot of an object's local pose, to blend between and re-apply.
//
//   TransformData closed(lid->transform());
//   TransformData open(lid->transform(), lid->transform()->parent(), {0, 1, 0}, kIdentityRotation,
//                      Vector3(1));
//   TransformData::Lerp(closed, open, 0.5f).SetWithThisData(lid->transform());
//
// For an object animated by a TamsoAnim of a UI kind (a text label, event trigger, button or
// image with a RectTransform) the position is the element's anchored position (x, y, 0) instead
// of its local position, both when the snapshot is taken and when it is applied.
//
// The record refers to the transform and its parent weakly; once either is destroyed it reads as
// empty. Without a transform the operations log "tr is null" and change nothing.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace hs {

struct TransformData {
  TransformData() = default;
  // Snapshot of tr's local pose, remembering its parent.
  explicit TransformData(Transform* tr);
  TransformData(Transform* tr, Transform* parent, Vector3 localPos, Quaternion localRot, Vector3 localScale);

  // trData1's transform and parent with a pose blended by clamp(perone, 0, 1): position and
  // scale linearly, rotation by normalised linear interpolation.
  static TransformData Lerp(const TransformData& trData1, const TransformData& trData2, float perone);

  // Points the record at tr and its current parent; the pose stays.
  void ChangeTrOnly(Transform* tr);
  // Puts tr back under the recorded parent and gives it the recorded local pose.
  void SetWithThisData(Transform* tr);

  void VisitRefs(RefVisitor& v) { v(tr, parent); }

  Ref<Transform> tr;
  Ref<Transform> parent;
  Vector3 localPos{0.f};
  Quaternion localRot = kIdentityRotation;
  Vector3 localScale{1.f};
};

}  // namespace hs
