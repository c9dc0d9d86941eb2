#pragma once
// One-shot particle effects, played by name from the content's table of plans.
//
//   if (ParticlePlan* spark = ParticleManager::Instance()->GetParticle(ParticleTypeName::sparkParticle))
//     spark->ParticleInstantiatePlay(blade->transform(), handlePoint->position());
//
// A plan's template is an inactive object whose root carries the particle system; a copy plays at
// once and belongs to the parent it was given.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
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

  void VisitRefs(RefVisitor& v) { v(particleTemplate); }
};

class ParticleManager final : public ComponentT<ParticleManager> {
 public:
  static ParticleManager* Instance();

  std::vector<ParticlePlan> particlePlans;

  // The first plan of that type, or null.
  ParticlePlan* GetParticle(ParticleTypeName particleTypeName);

  void VisitRefs(RefVisitor& v) override { v(particlePlans); }
};

}  // namespace hs
