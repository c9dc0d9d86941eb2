/*
 * Gives the aura and trail particle systems the blade's mesh and colour, then starts or stops the
 * two groups separately. Initializing comes first, since playing sets neither shape nor colour.
 */
#include "game/model/BladeAura.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/Blade.h"

namespace hs {

void BladeAura::InitializeBladeAura(Blade* blade, const Color& color) {
  // Dropped first, so a blade without a mesh filter does not leave the previous blade's shape in
  // use.
  auraShapeMesh.reset();
  if (blade && blade->meshRend)
    if (auto* filter = blade->meshRend->GetComponent<MeshFilter>()) auraShapeMesh = filter->sharedMesh();
  auraColor = color;
  for (const Ref<ParticleSystem>& system : bladeAuraParticles)
    SetAuraParticle(system.Get(), auraShapeMesh, auraColor);
  SetAuraParticle(trailParticle.Get(), auraShapeMesh, auraColor);
}

void BladeAura::SetAuraParticle(ParticleSystem* system, std::shared_ptr<Mesh> mesh, const Color& color) {
  if (!system) return;
  system->Clear(false);
  system->shape.type = ParticleShape::MeshSurface;
  system->shape.mesh = std::move(mesh);
  system->main.startColor = color;
}

void BladeAura::PlayBladeAura(bool on) {
  for (const Ref<ParticleSystem>& ref : bladeAuraParticles)
    if (ParticleSystem* system = ref.Get()) on ? system->Play(false) : system->Stop(false);
}

void BladeAura::PlayBladeAuraTrail(bool on) {
  ParticleSystem* system = trailParticle.Get();
  if (!system) return;
  on ? system->Play(false) : system->Stop(false);
  if (auto* ribbon = system->GetComponent<TrailRenderer>()) {
    ribbon->emitting = on;
    // Clears old points at a start, so the ribbon does not join the last swing's end to the new
    // place; a stop leaves them.
    if (on) ribbon->Clear();
  }
}

}  // namespace hs
