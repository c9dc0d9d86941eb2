#pragma once
// The sorting step: ore of the right colour goes into the bowl, the rest away.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/LevelType.h"

namespace hs {

class SortingZone final : public ComponentT<SortingZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine(LevelType levelType);
};

}  // namespace hs
