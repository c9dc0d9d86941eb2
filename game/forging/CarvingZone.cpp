#include "game/forging/CarvingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void CarvingZone::InitializeZone() {}

Routine CarvingZone::StepRoutine() {
  WarnStepNotBuilt(StepName::Carving);
  co_return;
}

}  // namespace hs
