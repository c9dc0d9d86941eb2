#include "game/forging/WaterDetector.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/LayerManager.h"

namespace hs {
namespace {

// Slower than this a drop lies where it is; the stream falls through a sweep far faster.
constexpr float kRestSpeed = 0.05f;

bool LiesStill(const RaycastHit& hit) {
  const Rigidbody* body = hit.rigidbody();
  if (!body || body->isKinematic()) return true;
  const Vector3 v = body->velocity();
  return glm::dot(v, v) < kRestSpeed * kRestSpeed;
}

}  // namespace

void WaterDetector::Awake() { layerManager = LayerManager::Instance(); }

void WaterDetector::OnEnable() {
  if (maskTaken_) return;
  if (LayerManager* layers = layerManager.Get()) {
    waterdropLayerMask = layers->waterDropLayerMask;
    maskTaken_ = true;
  }
}

bool WaterDetector::IsDetected() const {
  // One still drop decides: the sweep stops there instead of gathering the whole pile above.
  static const HitPredicate kLiesStill(LiesStill);
  return Physics::SphereCastAny(transform()->position(), 0.1f, {0.f, 1.f, 0.f}, 0.8f, waterdropLayerMask,
                                kLiesStill)
      .has_value();
}

}  // namespace hs
