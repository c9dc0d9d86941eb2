/*
 * Plays particle effects from templates and cleans them up later. A ParticlePlan clones its
 * template and starts it; whatever takes time, a flight or a delayed removal, runs as a routine on
 * the ParticleManager. A flight ends by looking up a burst plan by answer colour, playing it at
 * the target and scheduling both effects for removal. The routines hold their objects through Ref,
 * since an effect can be destroyed while they wait.
 */
#include "game/effects/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "game/anim/CurveManager.h"
#include "game/common/Singleton.h"

namespace hs {
namespace {

// The pose is set in world space after parenting, so the parent's own pose does not shift it. A
// null rot keeps the rotation the clone came with. Placing comes before SetActive, so a clone of
// an inactive template is never active at its old place.
GameObject* PlayCopy(const GameObject* original, Transform* tr, const Vector3& worldPos,
                     const Quaternion* rot) {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original, tr);
  copy->transform()->SetPosition(worldPos);
  if (rot) copy->transform()->SetRotation(*rot);
  copy->SetActive(true);
  if (auto* system = copy->GetComponent<ParticleSystem>()) system->Play();
  return copy;
}

}  // namespace

GameObject* ParticlePlan::ParticleInstantiatePlay(Transform* tr, const Vector3& worldPos) const {
  return PlayCopy(particleTemplate.Get(), tr, worldPos, nullptr);
}

GameObject* ParticlePlan::ParticleInstantiatePlay(Transform* tr, const Vector3& worldPos,
                                                  const Quaternion& rot) const {
  return PlayCopy(particleTemplate.Get(), tr, worldPos, &rot);
}

// Returns at once with the copy still at startPos; the manager's routine moves it over the
// following frames.
GameObject* ParticlePlan::ParticleInstantiatePlayMove(Transform* tr, const Vector3& startPos,
                                                      const Vector3& targetPos, float totalTime,
                                                      bool isAnswer) const {
  GameObject* copy = ParticleInstantiatePlay(tr, startPos);
  if (ParticleManager* manager = ParticleManager::Instance(); copy && manager)
    manager->MoveParticle(copy, targetPos, totalTime, isAnswer);
  return copy;
}

// Plays the referenced object itself, not a copy, so with useDestroy the plan's own effect is
// removed after the delay.
void ParticlePlan::ParticlePlay(bool useDestroy, float destroyDelaySec) const {
  GameObject* effect = particleTemplate.Get();
  if (!effect) return;
  if (auto* system = effect->GetComponent<ParticleSystem>()) system->Play();
  if (useDestroy)
    if (ParticleManager* manager = ParticleManager::Instance())
      manager->DestroyAfter(effect, destroyDelaySec);
}

ParticleManager* ParticleManager::Instance() { return FindSingleton<ParticleManager>(); }

// The first matching plan wins. The result points into particlePlans, so don't keep it across
// changes to that list.
ParticlePlan* ParticleManager::GetParticle(ParticleTypeName particleTypeName) {
  for (ParticlePlan& plan : particlePlans)
    if (plan.particleTypeName == particleTypeName) return &plan;
  return nullptr;
}

GameObject* ParticleManager::PlaySwordParticle(Transform* tr, const Vector3& worldPos,
                                               const Vector3& direction) {
  const ParticlePlan* plan = GetParticle(ParticleTypeName::swordParticle);
  if (!plan) return nullptr;
  // Forward stays world +z; rolling about it lays the streak's up axis along the swing.
  const Quaternion rot = LookRotation(Vector3(0.f, 0.f, 1.f), direction);
  return plan->ParticleInstantiatePlay(tr, worldPos, rot);
}

void ParticleManager::MoveParticle(GameObject* obj, const Vector3& targetPos, float totalTime,
                                   bool isAnswer) {
  if (!obj) return;
  StartRoutine(FlightRoutine(obj, targetPos, totalTime, isAnswer));
}

void ParticleManager::DestroyAfter(GameObject* obj, float delaySec) {
  if (obj) StartRoutine(DestroyAfterRoutine(obj, delaySec));
}

// The vector is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Routine ParticleManager::FlightRoutine(Ref<GameObject> obj, Vector3 targetPos, float totalTime,
                                       bool isAnswer) {
  const GameObject* start = obj.Get();
  if (!start) co_return;
  const Vector3 p0 = start->transform()->position();
  const CurveManager* curves = CurveManager::Instance();
  const CurvPlan* ease = curves ? curves->GetCurvPlan(CurvName::EaseOut) : nullptr;
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    const float t = elapsed / totalTime;
    // Without the curve the flight is linear: 0.1 s into a 0.4 s flight, k is 0.25.
    const float k = Clamp01(ease ? ease->animCurv.Evaluate(t) : t);
    // The flown effect may be removed with its parent mid-flight; the burst still plays.
    if (GameObject* flown = obj.Get()) flown->transform()->SetPosition(p0 + (targetPos - p0) * k);
    // Tested after the move, so the frame that passes 1 still places the effect; a t of exactly 1
    // takes one frame more.
    if (t > 1.f) break;
    co_await NextFrame();
  }
  const ParticlePlan* burst =
      GetParticle(isAnswer ? ParticleTypeName::oreExplosion_Blue : ParticleTypeName::oreExplosion_Red);
  if (GameObject* played = burst ? burst->ParticleInstantiatePlay(nullptr, targetPos) : nullptr)
    DestroyAfter(played, 5.f);
  // Counted from arrival, not from the start of the flight. An effect already gone gives null
  // here, which DestroyAfter ignores.
  DestroyAfter(obj.Get(), 10.f);
}

Routine ParticleManager::DestroyAfterRoutine(Ref<GameObject> obj, float delaySec) {
  co_await WaitSeconds(delaySec);
  // Looked up only after the wait, as the object may have been destroyed meanwhile.
  if (GameObject* target = obj.Get()) Destroy(target);
}

}  // namespace hs
