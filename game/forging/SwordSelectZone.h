#pragma once
// The sword select step: on standard stages it opens the blade list with its prompts and waits
// for the list's Next button; picking a blade (done by the list) builds that sword set on the
// table. Special and bonus stages forge the mission's blade, so the step ends at once.
// A fresh zone is made under its step plan's spawn point for every level; the stage waits for its
// StepRoutine, which is the zone's own: it stops when the zone goes, and the stage goes on.
//
//   co_await stage->StartRoutine(stage->SwordSelectZone()->StepRoutine({.levelType = LevelType::StandardStage}));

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
