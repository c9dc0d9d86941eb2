/*
 * Runs one drop's life from spawn to rest through three routines that size, turn and carry it.
 * Each routine has its own handle, and the old one is stopped before a new one starts. A contact
 * replaces the turning and starts the spread, whose last frame freezes the body. The routines look
 * the drop up again through a weak self reference every frame, so they end once it is destroyed.
 */
#include "game/forging/WaterDrop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/common/LayerManager.h"

namespace hs {
namespace {

// The face-the-camera routine's length right after a drop is spawned.
constexpr float kInitialLookSeconds = 10.f;

}  // namespace

void WaterDrop::Awake() { layerManager = LayerManager::Instance(); }

Rigidbody* WaterDrop::ThisRb() const { return GetComponent<Rigidbody>(); }
Collider* WaterDrop::ThisCol() const { return GetComponent<Collider>(); }

void WaterDrop::InitializeWaterDrop() {
  if (Transform* graphic = waterDropGraphic.Get()) {
    const float s = Random::Range(graphicScaleForInitialRange.x, graphicScaleForInitialRange.y);
    graphic->SetLocalScale(Vector3(s));
  }
  StartLookCamera(kInitialLookSeconds);
}

// The bottom test comes first, so a drop that has already spread is still destroyed there. A bowl
// contact returns before the flag is set, which leaves the drop free to spread on a later surface.
void WaterDrop::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject.Get();
  const LayerManager* layers = layerManager.Get();
  if (!other || !layers) return;
  if (MaskHasLayer(layers->bottomLayerMask, other->layer())) {
    StopAllRoutines();
    Destroy(gameObject());
    return;
  }
  if (MaskHasLayer(layers->waterBowlLayerMask, other->layer()) || waterCollisionCompleted) return;
  waterCollisionCompleted = true;
  // Replaces the turning begun at spawn, so it now ends with the spread. With a spread time of 1,
  // a drop landing after 3 seconds stops turning at about 4, not 10.
  StartLookCamera(waterSpreadTotalTime);
  SetGraphicScale(Random::Range(graphicScaleForSpreadRange.x, graphicScaleForSpreadRange.y),
                  waterSpreadTotalTime);
}

void WaterDrop::SetGraphicScale(float targetScaleF, float totalTime) {
  StopRoutine(nowScaleRoutine);
  nowScaleRoutine = StartRoutine(ScaleRoutine(targetScaleF, totalTime));
}

void WaterDrop::MoveWaterDrop(Vector3 targetPos, float totalTime, const AnimationCurve& animCurv) {
  StopRoutine(nowMoveRoutine);
  nowMoveRoutine = StartRoutine(MoveRoutine(targetPos, totalTime, animCurv));
}

void WaterDrop::Retire() {
  if (Rigidbody* body = ThisRb()) {
    body->SetEnabled(false);
    body->SetIsKinematic(true);
  }
  if (Collider* col = ThisCol()) col->SetEnabled(false);
}

// A drop frozen by its spread still counts as simulated, since being kinematic is not tested; a
// retired one does not.
bool WaterDrop::IsSimulated() const {
  const Rigidbody* body = ThisRb();
  const Collider* col = ThisCol();
  return body && col && body->enabled() && col->enabled();
}

void WaterDrop::StartLookCamera(float finishTime) {
  StopRoutine(lookCameraRoutine);
  lookCameraRoutine = StartRoutine(LookCameraRoutine(finishTime));
}

Routine WaterDrop::LookCameraRoutine(float finishTime) {
  const Ref<WaterDrop> self(this);
  float elapsed = 0.f;
  while (WaterDrop* drop = self.Get()) {
    elapsed += Time::deltaTime();
    if (elapsed > finishTime) co_return;
    Transform* graphic = drop->waterDropGraphic.Get();
    const Camera* camera = Camera::main();
    if (graphic && camera) {
      // The length test below skips a camera practically at the graphic's position, where there is
      // no direction to face.
      const Vector3 toCamera = camera->transform()->position() - graphic->position();
      if (glm::dot(toCamera, toCamera) > 1e-10f) graphic->SetRotation(LookRotation(toCamera));
    }
    co_await NextFrame();
  }
}

// Blends from the scale found at the start, so a restart does not jump. From 1 to 3 over 1 second
// on the linear curve, 0.25 seconds gives 1.5. A total time of zero sets t to 2, which ends the
// routine on its first frame.
Routine WaterDrop::ScaleRoutine(float targetScaleF, float totalTime) {
  const Ref<WaterDrop> self(this);
  const Transform* start = waterDropGraphic.Get();
  const Vector3 s0 = start ? start->localScale() : Vector3(1.f);
  float elapsed = 0.f;
  while (WaterDrop* drop = self.Get()) {
    elapsed += Time::deltaTime();
    const float t = totalTime > 0.f ? elapsed / totalTime : 2.f;
    const float c = std::clamp(drop->scaleCurve.Evaluate(t), 0.f, 1.f);
    if (Transform* graphic = drop->waterDropGraphic.Get())
      graphic->SetLocalScale(s0 + (Vector3(targetScaleF) - s0) * c);
    if (t > 1.f) {
      // Spread out, the drop stays where it lies; frozen drops also cost the physics step nothing.
      if (Rigidbody* body = drop->ThisRb()) body->SetIsKinematic(true);
      co_return;
    }
    co_await NextFrame();
  }
}

// The curve is taken by value because the routine outlasts the call that passed it by reference.
Routine WaterDrop::MoveRoutine(Vector3 targetPos, float totalTime, AnimationCurve animCurv) {
  const Ref<WaterDrop> self(this);
  const Vector3 p0 = transform()->position();
  Retire();  // kinematic and without its collider, at the cost of one removal (none if retired)
  float elapsed = 0.f;
  while (WaterDrop* drop = self.Get()) {
    elapsed += Time::deltaTime();
    const float t = totalTime > 0.f ? elapsed / totalTime : 2.f;
    drop->transform()->SetPosition(p0 + (targetPos - p0) * std::clamp(animCurv.Evaluate(t), 0.f, 1.f));
    if (t > 1.f) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
