/*
 * Logs a warning that names the step, and changes nothing else.
 */
#include "game/forging/StepNotBuilt.h"

#include "engine/core/Log.h"

namespace hs {

void WarnStepNotBuilt(StepName stepName) {
  Log::Warning("stage: step ", ToString(stepName), " is not built yet");
}

}  // namespace hs
