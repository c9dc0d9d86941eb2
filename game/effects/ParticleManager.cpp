#include "game/effects/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Singleton.h"

namespace hs {
namespace {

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

ParticleManager* ParticleManager::Instance() {
  static Ref<ParticleManager> cache;
  return FindSingleton(cache);
}

ParticlePlan* ParticleManager::GetParticle(ParticleTypeName particleTypeName) {
  for (ParticlePlan& plan : particlePlans)
    if (plan.particleTypeName == particleTypeName) return &plan;
  return nullptr;
}

}  // namespace hs
