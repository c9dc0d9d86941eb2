/*
 * Makes the body's parts hittable, pops the whole body on a hit and finally throws the parts
 * outwards. Bake fills the part list that InitializePinata and BreakPinataBody walk, so it has to
 * come first; InitializePinata also records the scale from which each pop starts.
 */
#include "game/forging/Pinata.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/anim/StaticMethod.h"
#include "game/effects/SoundManager.h"

namespace hs {

void Pinata::Bake() {
  // Cleared first so that baking again does not list a part twice.
  pinataBodyParts.clear();
  if (const Transform* body = pinataBody.Get())
    for (Transform* part : body->children()) pinataBodyParts.push_back(part);
}

void Pinata::InitializePinata(LayerMask cuttingLayerMask) {
  if (const Transform* body = pinataBody.Get()) pinataModelInitialScale = body->localScale();
  for (const Ref<Transform>& part : pinataBodyParts)
    if (Transform* p = part.Get())
      if (BoxCollider* box = AddBoxColliderFromBounds(*p->gameObject())) box->SetIsTrigger(true);
  StaticMethod::SetLayerRecursivelyFromMask(gameObject(), static_cast<int>(cuttingLayerMask));
}

void Pinata::WieldedScalePinata(float totalTime, float scaleMul) {
  // The running pop is stopped first; otherwise two routines would write the body's scale in the
  // same frame.
  StopRoutine(nowWieldedScalePinataRoutine);
  nowWieldedScalePinataRoutine = StartRoutine(WieldedScalePinataRoutine(totalTime, scaleMul));
}

Routine Pinata::WieldedScalePinataRoutine(float totalTime, float scaleMul) {
  const Vector3 s0 = pinataModelInitialScale;
  const Vector3 s1 = Vector3(1.f) * scaleMul;
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    // A zero or negative duration gives 2, past the end test below, so the pop finishes in its
    // first pass without a division by zero.
    const float t = totalTime > 0.f ? elapsed / totalTime : 2.f;
    const float k = Clamp01(wieldedScaleCurv.Evaluate(t));
    if (Transform* body = pinataBody.Get()) body->SetLocalScale(s0 + (s1 - s0) * k);
    if (t > 1.f) co_return;
    co_await NextFrame();
  }
}

void Pinata::BreakPinataBody() {
  const Transform* body = pinataBody.Get();
  if (!body) return;
  const Vector3 centre = body->position();
  PlaySound(SoundName::PinataBreak);
  for (const Ref<Transform>& part : pinataBodyParts) {
    Transform* p = part.Get();
    if (!p) continue;
    // The box stops being a trigger before the part becomes a rigid body, so the flying part can
    // collide.
    if (auto* box = p->gameObject()->GetComponent<BoxCollider>()) box->SetIsTrigger(false);
    auto* rb = p->gameObject()->AddComponent<Rigidbody>();
    // The push grows with the offset: a part 0.5 from the centre gets a force of 3 to 4, one
    // exactly at the centre gets none.
    rb->AddForce((p->position() - centre) * Random::Range(kBreakPush.x, kBreakPush.y), ForceMode::Force);
    rb->AddTorque(StaticMethod::RandomVec() * kBreakSpin, ForceMode::Impulse);
  }
}

}  // namespace hs
