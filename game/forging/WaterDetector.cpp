#include "game/forging/WaterDetector.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/flow/LayerManager.h"

namespace hs {

void WaterDetector::Awake() { layerManager = LayerManager::Instance(); }

void WaterDetector::OnEnable() {
  if (maskTaken_) return;
  if (LayerManager* layers = layerManager.Get()) {
    waterdropLayerMask = layers->waterDropLayerMask;
    maskTaken_ = true;
  }
}

bool WaterDetector::IsDetected() const {
  return !Physics::SphereCastAll(transform()->position(), 0.1f, {0.f, 1.f, 0.f}, 0.8f, waterdropLayerMask)
              .empty();
}

}  // namespace hs
