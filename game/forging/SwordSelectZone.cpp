#include "game/forging/SwordSelectZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void SwordSelectZone::InitializeZone() {}

Routine SwordSelectZone::StepRoutine(LevelType /*levelType*/) {
  WarnStepNotBuilt(StepName::SwordSelect);
  co_return;
}

}  // namespace hs
