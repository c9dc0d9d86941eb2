#pragma once
// One-shot particle effects, played by name from the content's table of plans.
//
//   if (ParticlePlan* spark = ParticleManager::Instance()->GetParticle(ParticleTypeName::sparkParticle))
//     spark->ParticleInstantiatePlay(blade->transform(), handlePoint->position());
//   blue->ParticleInstantiatePlayMove(nullptr, piece, display + up, 0.5f, true);   // flies, bursts
//
// A plan's template is an inactive object whose root carries the particle system; a copy plays at
// once and belongs to the parent it was given. A flight runs on the manager: the flown object eases
// to its target, bursts there in blue (an answer) or red, and both are removed a few seconds later.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace hs {

enum class ParticleTypeName : int32_t {
  swordParticle = 0,
  sparkParticle = 1,
  clearParticle = 2,
  bladeTrail = 3,
  oreMoveBlue = 4,
  oreMoveRed = 5,
  oreExplosion_Blue = 6,
  oreExplosion_Red = 7,
  coinParticle = 8,
  laserCutingSpark = 9,
  CompleteSword = 10,
  CompleteSword_Gather = 11,
  TwinkleAreaParticle = 12,
};

struct ParticlePlan {
  ParticleTypeName particleTypeName = ParticleTypeName::swordParticle;
  Ref<GameObject> particleTemplate;

  // A playing copy of the template under `tr` (the scene root for none) at `worldPos`; null when the
  // plan has no template.
  GameObject* ParticleInstantiatePlay(Transform* tr, const Vector3& worldPos) const;
  GameObject* ParticleInstantiatePlay(Transform* tr, const Vector3& worldPos, const Quaternion& rot) const;
  // A playing copy at `startPos` that flies to `targetPos` in `totalTime` s and bursts there.
  GameObject* ParticleInstantiatePlayMove(Transform* tr, const Vector3& startPos, const Vector3& targetPos,
                                          float totalTime, bool isAnswer) const;
  // Plays the template object itself (an effect standing in the scene); with `useDestroy` it is
  // removed `destroyDelaySec` seconds later.
  void ParticlePlay(bool useDestroy, float destroyDelaySec) const;

  void VisitRequiredRefs(RequiredRefs& r) const { r("particleTemplate", particleTemplate); }
  void VisitRefs(RefVisitor& v) { v(particleTemplate); }
};

class ParticleManager final : public ComponentT<ParticleManager> {
 public:
  static ParticleManager* Instance();

  std::vector<ParticlePlan> particlePlans;

  // The first plan of that type, or null.
  ParticlePlan* GetParticle(ParticleTypeName particleTypeName);
  // The slash streak at `worldPos` under `tr`, forward along world +z and up along `direction`.
  GameObject* PlaySwordParticle(Transform* tr, const Vector3& worldPos, const Vector3& direction);
  // Starts the flight of `obj` to `targetPos` (world) on this manager.
  void MoveParticle(GameObject* obj, const Vector3& targetPos, float totalTime, bool isAnswer);
  // Removes `obj` after `delaySec` seconds, unless it is gone by then.
  void DestroyAfter(GameObject* obj, float delaySec);

  void VisitRequiredRefs(RequiredRefs& r) const override { r.Records("particlePlans", particlePlans); }
  void VisitRefs(RefVisitor& v) override { v(particlePlans); }

 private:
  Routine FlightRoutine(Ref<GameObject> obj, Vector3 targetPos, float totalTime, bool isAnswer);
  Routine DestroyAfterRoutine(Ref<GameObject> obj, float delaySec);
};

}  // namespace hs
