#include "game/forging/BladeCoatingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void BladeCoatingZone::InitializeZone() {}

Routine BladeCoatingZone::StepRoutine() {
  WarnStepNotBuilt(StepName::BladeCoating);
  co_return;
}

}  // namespace hs
