#include "game/forging/SortingZone.h"

#include "game/forging/StepNotBuilt.h"

namespace hs {

void SortingZone::InitializeZone() {}

Routine SortingZone::StepRoutine(LevelType /*levelType*/) {
  WarnStepNotBuilt(StepName::Sorting);
  co_return;
}

}  // namespace hs
