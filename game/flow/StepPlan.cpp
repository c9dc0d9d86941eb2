/*
 * Replaces the step's zone for a new level, clearing nowZoneObj before the template check so that
 * a failed check leaves no stale reference behind.
 */
#include "game/flow/StepPlan.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace hs {

void StepPlan::InitializeStepPlan() {
  nowCameraIndex = 0;
  if (GameObject* old = nowZoneObj.Get()) Destroy(old);
  nowZoneObj = nullptr;
  HS_FAIL_NULL_MSG(zoneObjTemplate, "the step plan " + TitleStr() + " has no zone template");
  GameObject* zone = Instantiate(zoneObjTemplate.Get(), spawnTr.Get());
  zone->transform()->SetLocalPosition(Vector3(0.f));
  nowZoneObj = zone;
}

}  // namespace hs
