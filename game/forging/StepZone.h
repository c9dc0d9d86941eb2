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
// The ten zones are listed once, in HS_STEP_ZONES below; the stage's accessors, the content's zone
// builders and the bot's strategies expand that list.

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

// Every step, its zone class: one line a step.
#define HS_STEP_ZONES(X)                \
  X(SwordSelect, SwordSelectZone)       \
  X(Carving, CarvingZone)               \
  X(Sorting, SortingZone)               \
  X(Melting, MeltingZone)               \
  X(Pouring, PouringZone)               \
  X(Grinding, GrindingZone)             \
  X(HandleMaking, HandleMakingZone)     \
  X(Wielding, WieldingZone)             \
  X(PinataWielding, PinataWieldingZone) \
  X(BladeCoating, BladeCoatingZone)
