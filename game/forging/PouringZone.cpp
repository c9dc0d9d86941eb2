#include "game/forging/PouringZone.h"

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/anim/StaticMethod.h"
#include "game/flow/StageManager.h"
#include "game/forging/StepNotBuilt.h"

namespace hs {

Quaternion PouringZone::RotMax() { return Euler(-4.938f, 31.561f, 53.437f); }
Quaternion PouringZone::RotMin() { return kIdentityRotation; }

void PouringZone::Awake() { stageManager = StageManager::Instance(); }

void PouringZone::InitializeZone() { SetWaterDropCombineSystem(false); }

void PouringZone::SetWaterDropCombineSystem(bool on) {
  if (const StageManager* stage = stageManager.Get()) {
    if (Camera* camera = stage->waterDropCamera.Get()) camera->SetEnabled(on);
    if (Renderer* plane = stage->waterDropCombinePlaneRender.Get()) plane->SetEnabled(on);
  }
  if (!on) StaticMethod::DestroyAllChildren(waterDropParent.Get());
}

Routine PouringZone::StepRoutine() {
  WarnStepNotBuilt(StepName::Pouring);
  co_return;
}

}  // namespace hs
