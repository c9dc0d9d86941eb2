#pragma once
// The wielding step: swipes swing the sword through the training dummies.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class WieldingZone final : public ComponentT<WieldingZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine();
};

}  // namespace hs
