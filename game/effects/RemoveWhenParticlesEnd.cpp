/*
 * Checks each frame and destroys the object at the first Update that finds no system playing or
 * holding particles.
 */
#include "game/effects/RemoveWhenParticlesEnd.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace hs {

void RemoveWhenParticlesEnd::Update() {
  for (const ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (system->isPlaying() || system->particleCount() > 0) return;
  Destroy(gameObject());
}

}  // namespace hs
