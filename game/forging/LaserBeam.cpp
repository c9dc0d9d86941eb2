/*
 * Copies the sparks' emitting state onto the beam every frame; without sparks the beam is off.
 */
#include "game/forging/LaserBeam.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace hs {

void LaserBeam::LateUpdate() {
  Renderer* r = beam.Get();
  const ParticleSystem* s = sparks.Get();
  if (r) r->SetEnabled(s && s->isEmitting());
}

}  // namespace hs
