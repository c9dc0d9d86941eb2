#include "game/forging/WieldingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void WieldingZone::InitializeZone() {}

Routine WieldingZone::StepRoutine() {
  WarnStepNotBuilt(StepName::Wielding);
  co_return;
}

}  // namespace hs
