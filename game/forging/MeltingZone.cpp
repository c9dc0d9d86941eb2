#include "game/forging/MeltingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void MeltingZone::InitializeZone() {}

Routine MeltingZone::StepRoutine(LevelType /*levelType*/) {
  WarnStepNotBuilt(StepName::Melting);
  co_return;
}

}  // namespace hs
