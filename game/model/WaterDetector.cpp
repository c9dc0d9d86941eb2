#include "game/model/WaterDetector.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/LayerManager.h"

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
  if (StillFinds(last_)) return true;
  // One still drop decides: the sweep stops there instead of gathering the whole pile above.
  static const HitPredicate kLiesStill(LiesStill);
  const std::optional<RaycastHit> hit = Physics::SphereCastAny(transform()->position(), 0.1f, {0.f, 1.f, 0.f},
                                                               0.8f, waterdropLayerMask, kLiesStill);
  Remember(hit ? hit->collider : nullptr);
  return hit.has_value();
}

bool WaterDetector::StillFinds(const LastFind& last) const {
  const Collider* c = last.collider.Get();
  if (!c || !c->isActiveAndEnabled() || c->isTrigger()) return false;
  if (!MaskHasLayer(waterdropLayerMask, c->gameObject()->layer())) return false;
  const Rigidbody* body = c->attachedRigidbody();
  if (body && !body->isKinematic()) return false;  // a dynamic drop may be moving by now
  if (transform()->worldVersion() != last.detectorVersion) return false;
  if (c->transform()->worldVersion() != last.colliderVersion) return false;
  const Bounds now = c->bounds();  // its shape as the world has it, which a reshape changes
  return now.center == last.bounds.center && now.extents == last.bounds.extents;
}

void WaterDetector::Remember(Collider* found) const {
  last_.collider = found;
  if (!found) return;
  last_.bounds = found->bounds();
  last_.colliderVersion = found->transform()->worldVersion();
  last_.detectorVersion = transform()->worldVersion();
}

}  // namespace hs
