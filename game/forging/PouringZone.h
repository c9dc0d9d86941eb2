#pragma once
// The pouring step: the bowl tips and the metal fills the mold.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class PouringZone final : public ComponentT<PouringZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine();
};

}  // namespace hs
