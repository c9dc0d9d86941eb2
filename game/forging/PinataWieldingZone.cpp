#include "game/forging/PinataWieldingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void PinataWieldingZone::InitializeZone() {}

Routine PinataWieldingZone::StepRoutine() {
  WarnStepNotBuilt(StepName::PinataWielding);
  co_return;
}

}  // namespace hs
