#pragma once
// A few named snapshots of its own object's local pose, restored on request.
//
//   baked->BakeTransform(BakedTransform::BakedTrStatusName::On);   // remember the pose
//   baked->SetTransform(BakedTransform::BakedTrStatusName::On);    // put it back
//
// The snapshots normally come with the content; at most one is kept per status name.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/anim/TransformData.h"

namespace hs {

class BakedTransform final : public ComponentT<BakedTransform> {
 public:
  enum class BakedTrStatusName : int32_t { On = 0, Off = 1, A = 2, B = 3, C = 4, D = 5 };

  struct BakedTrData {
    BakedTrStatusName bakedTrStatusName = BakedTrStatusName::On;
    TransformData transformData;
    void VisitRefs(RefVisitor& v) { v(transformData); }
  };

  // Replaces any snapshot with that status by one of the current pose.
  void BakeTransform(BakedTrStatusName status);
  // Applies the snapshot; without one, logs a warning and leaves the transform as it is.
  void SetTransform(BakedTrStatusName status);
  // The snapshot with that status, or nullptr.
  BakedTrData* GetBakedTrData(BakedTrStatusName status);
  void Clear() { bakedTrDatas.clear(); }

  void VisitRefs(RefVisitor& v) override { v(bakedTrDatas); }

  std::vector<BakedTrData> bakedTrDatas;
};

}  // namespace hs
