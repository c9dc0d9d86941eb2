/*
 * Reads an object's local pose into a record, mixes two records and writes one back. Reading and
 * writing both ask TamsoAnimUiRect which kind of position applies, so a value must go back to an
 * object of the same kind it was taken from.
 */
#include "game/anim/TransformData.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/anim/TamsoAnim.h"

namespace hs {

TransformData::TransformData(Transform* tr) {
  if (!tr) {
    Log::Warning("tr is null");
    return;
  }
  this->tr = tr;
  parent = tr->parent();
  const RectTransform* rect = TamsoAnimUiRect(tr);
  localPos = rect ? Vector3(rect->anchoredPosition(), 0.f) : tr->localPosition();
  localRot = tr->localRotation();
  localScale = tr->localScale();
}

TransformData::TransformData(Transform* tr, Transform* parent, Vector3 localPos, Quaternion localRot,
                             Vector3 localScale)
    : tr(tr), parent(parent), localPos(localPos), localRot(localRot), localScale(localScale) {}

TransformData TransformData::Lerp(const TransformData& trData1, const TransformData& trData2, float perone) {
  const float k = Clamp01(perone);
  // Transform and parent come from the first record alone, so blending towards a pose recorded
  // under another parent does not move the object there.
  return TransformData(
      trData1.tr.Get(), trData1.parent.Get(), hs::Lerp(trData1.localPos, trData2.localPos, k),
      Nlerp(trData1.localRot, trData2.localRot, k), hs::Lerp(trData1.localScale, trData2.localScale, k));
}

void TransformData::ChangeTrOnly(Transform* tr) {
  this->tr = tr;
  parent = tr ? tr->parent() : nullptr;
}

void TransformData::SetWithThisData(Transform* tr) {
  if (!tr) {
    Log::Warning("tr is null");
    return;
  }
  this->tr = tr;
  // The parent is set before the pose because the local values are relative to it; false asks for
  // no world-pose compensation.
  tr->SetParent(parent.Get(), false);
  if (RectTransform* rect = TamsoAnimUiRect(tr)) {
    rect->SetAnchoredPosition(Vector2(localPos));
  } else {
    tr->SetLocalPosition(localPos);
  }
  tr->SetLocalRotation(localRot);
  tr->SetLocalScale(localScale);
}

}  // namespace hs
