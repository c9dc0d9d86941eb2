/*
 * Sets the scene's UAManager to CTR_1000x1000 when capture is on; without one nothing happens.
 */
#include "app/CaptureMode.h"

#include "game/flow/UAManager.h"

namespace hs {

void ApplyCaptureOption(Scene& scene, const Options& options) {
  if (!options.capture) return;
  if (UAManager* ua = scene.FindObjectOfType<UAManager>())
    ua->SetTargetUAMode(UAManager::UAMode::CTR_1000x1000);
}

}  // namespace hs
