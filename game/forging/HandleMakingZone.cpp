#include "game/forging/HandleMakingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void HandleMakingZone::InitializeZone() {}

Routine HandleMakingZone::StepRoutine(LevelType /*levelType*/) {
  WarnStepNotBuilt(StepName::HandleMaking);
  co_return;
}

}  // namespace hs
