/*
 * Replaces a step's zone for a new level, dropping the previous one first.
 */
#include "game/flow/StepPlan.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace hs {

void StepPlan::InitializeStepPlan() {
  nowCameraIndex = 0;
  if (GameObject* old = nowZoneObj.Get()) Destroy(old);
  if (!zoneObjTemplate) {
    Log::Error("StepPlan ", TitleStr(), " has no zone template");
    // Destroy acts only at frame end, so the reference is cleared by hand.
    nowZoneObj = nullptr;
    return;
  }
  GameObject* zone = Instantiate(zoneObjTemplate.Get(), spawnTr.Get());
  zone->transform()->SetLocalPosition(Vector3(0.f));
  nowZoneObj = zone;
}

}  // namespace hs
