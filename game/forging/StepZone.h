#pragma once
// The shape every step's zone has. The stage makes a fresh zone for each step plan per level,
// calls InitializeZone on all of them once the level is built, and for each step in turn runs the
// zone's StepRoutine and waits for it. The routine is the zone's own member routine, so it stops
// when the zone is destroyed (the stage then goes on with its next step).
//
//   class CarvingZone final : public ComponentT<CarvingZone, StepZone> {
//     StepName stepName() const override { return StepName::Carving; }
//     Routine StepRoutine(StepContext context) override;
//   };
//
// The steps are listed once, in HS_STEP_NAMES (game/common/StepName.h); a step's zone is the class
// `<Step>Zone` in game/forging/<Step>Zone.h, and game/forging/StepZones.h (written by the configure
// step) includes them all.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/StepName.h"
#include "game/items/LevelType.h"

namespace hs {

// What the stage tells a step when it starts it. The rest of the level's state (sword set, tool
// rig, bowl, containers) the zone reads from the LevelStage as it goes.
struct StepContext {
  LevelType levelType = LevelType::StandardStage;
};

class StepZone : public Component {
 public:
  virtual StepName stepName() const = 0;
  // Once per level, after every zone was re-created.
  virtual void InitializeZone() {}
  // The zone's per-level pieces (a rig copy, a piñata), where it has any.
  virtual void ConsistZone() {}
  // Taken by value: a routine outlives the call that starts it.
  virtual Routine StepRoutine(StepContext context) = 0;
};

}  // namespace hs
