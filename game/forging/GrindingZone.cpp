#include "game/forging/GrindingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void GrindingZone::InitializeZone() {}

Routine GrindingZone::StepRoutine() {
  WarnStepNotBuilt(StepName::Grinding);
  co_return;
}

}  // namespace hs
