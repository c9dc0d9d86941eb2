#include "game/forging/PouringZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void PouringZone::InitializeZone() {}

Routine PouringZone::StepRoutine() {
  WarnStepNotBuilt(StepName::Pouring);
  co_return;
}

}  // namespace hs
