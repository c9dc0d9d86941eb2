#pragma once
// The coating step: the blade is dipped into the pot.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class BladeCoatingZone final : public ComponentT<BladeCoatingZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine();
};

}  // namespace hs
