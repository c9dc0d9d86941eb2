#pragma once
// The carving step: the laser cuts the blade's outline into the mold.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace hs {

class CarvingZone final : public ComponentT<CarvingZone> {
 public:
  // Content.
  Ref<Transform> swordSetSpawnTr;  // where the stage places each level's sword set

  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine();
  void VisitRefs(RefVisitor& v) override { v(swordSetSpawnTr); }
};

}  // namespace hs
