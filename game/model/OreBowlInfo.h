#pragma once
// The ore bowl: it carries the pieces from step to step and holds the liquid, molten in the melting
// step and the pouring water in the pouring step. The stage makes one per level at the melting spot.
//
//   bowl->InitializeOreBowlInfo();                                 // sorting mode, liquid hidden
//   bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InMeltingZone);   // empty molten surface shown
//   bowl->oreBowlLiquid->targetFillPerone = 0.5f;                 // eases there, per frame
//   bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InPouringZone);   // no collider; the pouring
//                                                                  // liquid, drawn as in melting
// The modes go one way within a level: sorting, melting, pouring.

#include <cstdint>

#include "engine/core/Component.h"

namespace hs {

class OreBowlLiquid;

class OreBowlInfo final : public ComponentT<OreBowlInfo> {
 public:
  enum class BowlMode : int32_t { InSortingZone = 0, InMeltingZone = 1, InPouringZone = 2 };

  BowlMode nowBowlMode = BowlMode::InSortingZone;
  // Content.
  Ref<OreBowlLiquid> oreBowlLiquid;  // the surface inside, a child object
  Ref<Transform> bowlWaterGizmo;     // the lip the pouring stream leaves from
  Ref<Transform> liquidTr_pour;      // local pose of the surface while pouring
  Ref<Transform> liquidTr_notPour;   // and while not

  void InitializeOreBowlInfo();
  void MakeOreBowlMode(BowlMode mode);

  void VisitRefs(RefVisitor& v) override {
    v(oreBowlLiquid, bowlWaterGizmo, liquidTr_pour, liquidTr_notPour);
  }
};

}  // namespace hs
