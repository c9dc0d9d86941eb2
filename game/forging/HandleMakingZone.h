#pragma once
// The handle making step: the handle is chosen and fitted.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/LevelType.h"

namespace hs {

class HandleMakingZone final : public ComponentT<HandleMakingZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine(LevelType levelType);
};

}  // namespace hs
