#pragma once
// The warning a zone logs when its step routine has nothing to play yet and ends at once.

#include "game/flow/StepName.h"

namespace hs {

void WarnStepNotBuilt(StepName stepName);

}  // namespace hs
