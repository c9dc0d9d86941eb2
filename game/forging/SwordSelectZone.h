#pragma once
// The sword select step: opens the blade list on standard stages and waits for the player's choice.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/LevelType.h"

namespace hs {

class SwordSelectZone final : public ComponentT<SwordSelectZone> {
 public:
  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine(LevelType levelType);
};

}  // namespace hs
