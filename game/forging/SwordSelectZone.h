#pragma once
// The sword select step: on standard stages it opens the blade list with its prompts and waits
// for the list's Next button; picking a blade (done by the list) builds that sword set on the
// table. Special and bonus stages forge the mission's blade, so the step ends at once.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.
//
//   co_await stage->StartRoutine(stage->SwordSelectZone()->StepRoutine(LevelType::StandardStage));

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/forging/StepZone.h"
#include "game/items/LevelType.h"

namespace hs {

class SwordSelectZone final : public ComponentT<SwordSelectZone, StepZone> {
 public:
  // Once per level, after every zone was re-created; nothing to reset.
  void InitializeZone() override {}
  StepName stepName() const override { return StepName::SwordSelect; }
  Routine StepRoutine(StepContext context) override;
};

}  // namespace hs
