/*
 * Takes a lump from grinding to rest. The first enable draws its grinding life and makes its
 * collider a trigger; CastAway turns it into a solid loose body and, on an active object, starts
 * one routine that cools it and one that watches for rest and ends in Settle. Flags let the
 * first-enable setup, the throw and the settling happen once each.
 */
#include "game/model/BladeDirtyObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/model/LevelStage.h"
#include "game/model/TamsoMetal.h"

namespace hs {

BoxCollider* BladeDirtyObject::ThisCol() const { return GetComponent<BoxCollider>(); }
Renderer* BladeDirtyObject::ThisRend() const { return GetComponent<Renderer>(); }

Color BladeDirtyObject::MetalColor() const {
  Renderer* rend = ThisRend();
  return rend ? TamsoMetal::GetMetalColor(rend->material()) : Color::Clear();
}

void BladeDirtyObject::SetMetalColor(const Color& color) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalColor(rend->material(), color);
}

float BladeDirtyObject::MetalHeatingPerone() const {
  Renderer* rend = ThisRend();
  return rend ? TamsoMetal::GetMetalHeatingPerone(rend->material()) : 0.f;
}

void BladeDirtyObject::SetMetalHeatingPerone(float value) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalHeatingPerone(rend->material(), value);
}

// Enabling the lump again keeps the grinding life it has left instead of drawing a new one.
void BladeDirtyObject::OnEnable() {
  if (initialized_) return;
  initialized_ = true;
  InitializeBladeDirtyObj();
}

void BladeDirtyObject::InitializeBladeDirtyObj() {
  nowGrindingHP = Random::Range(grindingHpRange.x, grindingHpRange.y);
  if (BoxCollider* col = ThisCol()) col->SetIsTrigger(true);
}

void BladeDirtyObject::CastAway() {
  if (isCastAway) return;
  isCastAway = true;
  if (LevelStage* stage = LevelStage::Instance()) transform()->SetParent(stage->notImprotantEnv.Get(), true);
  if (LayerManager* layers = LayerManager::Instance())
    StaticMethod::SetLayerFromMask(gameObject(), static_cast<int>(layers->collidedWithBottomLayerMask));
  if (BoxCollider* col = ThisCol()) col->SetIsTrigger(false);
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject()->AddComponent<Rigidbody>();
  body->SetEnabled(true);
  // Dropping the height leaves a sideways push of 0 to 3: the direction (0.6, 0.8, 0) gives (1.8,
  // 0, 0). The lift of 3 to 8 is added separately, so a lump is never thrown downwards.
  Vector3 h = Random::onUnitSphere() * 3.f;
  h.y = 0.f;
  body->AddForce(h + Vector3(0.f, 1.f, 0.f) * Random::Range(3.f, 8.f), ForceMode::Impulse);
  // An inactive lump gets neither routine, so it keeps its heat and stays unsettled until Settle
  // is called.
  if (gameObject()->activeInHierarchy()) {
    StartRoutine(SetHeatingRoutine(0.f, 1.f));
    settling_ = StartRoutine(SettleWhenStillRoutine());
  }
}

void BladeDirtyObject::Settle() {
  if (!isCastAway || settled_) return;
  settled_ = true;
  StopRoutine(settling_);
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetEnabled(false);
}

Routine BladeDirtyObject::SettleWhenStillRoutine() {
  // Tiny boxes on the bench's meshes rock on their corners for ever instead of falling asleep, and
  // every frame one flies or rocks costs the step its physics: settle as soon as it lies still.
  Vector3 last = transform()->position();
  float path = 0.f;
  float watched = 0.f;
  for (;;) {
    co_await NextFrame();
    const Vector3 now = transform()->position();
    path += glm::length(now - last);
    last = now;
    watched += Time::deltaTime();
    // The path is judged once per window. At 60 frames a second, rocking 1 mm a frame adds up to 6
    // or 7 mm and settles; 2 mm a frame passes 8 mm and starts a new window.
    if (watched < kRestSeconds) continue;
    if (path < kRestDistance) break;
    path = 0.f;
    watched = 0.f;
  }
  Settle();
}

Routine BladeDirtyObject::SetHeatingRoutine(float targetF, float totalTime) {
  const Ref<BladeDirtyObject> self(this);
  const float f0 = MetalHeatingPerone();
  float elapsed = 0.f;
  while (BladeDirtyObject* lump = self.Get()) {
    elapsed += Time::deltaTime();
    // Without a duration, 2 writes the target at once and ends the routine.
    const float t = totalTime > 0.f ? elapsed / totalTime : 2.f;
    lump->SetMetalHeatingPerone(f0 + (targetF - f0) * std::clamp(t, 0.f, 1.f));
    if (t > 1.f) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
