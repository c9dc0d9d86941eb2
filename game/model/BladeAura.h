#pragma once
// The aura a coated blade wears: particle systems emitted from the blade's own shape, and a trail
// (particles and a ribbon) left while it swings. The content's aura template carries one; the blade
// copies it as a child (Blade::AddBladeAura).
//
//   aura->InitializeBladeAura(blade, Color::Hex(0x7fd6ff));
//   aura->PlayBladeAura(true);
//   aura->PlayBladeAuraTrail(true);          // while wielding

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace hs {

class Blade;
class Mesh;
class ParticleSystem;

class BladeAura final : public ComponentT<BladeAura> {
 public:
  Ref<ParticleSystem> trailParticle;                    // drawn while the blade swings
  std::vector<Ref<ParticleSystem>> bladeAuraParticles;  // the aura around the blade
  Color auraColor = Color::White();
  std::shared_ptr<Mesh> auraShapeMesh;  // the mesh the particles are emitted from

  // Takes the blade's drawn mesh and the colour onto every system.
  void InitializeBladeAura(Blade* blade, const Color& color);
  // Clears the system's live particles, emits from `mesh` and starts in `color`.
  static void SetAuraParticle(ParticleSystem* system, std::shared_ptr<Mesh> mesh, const Color& color);
  void PlayBladeAura(bool on);
  // The trail's particles and, where its object has one, its ribbon.
  void PlayBladeAuraTrail(bool on);

  void VisitRefs(RefVisitor& v) override { v(trailParticle, bladeAuraParticles); }
};

}  // namespace hs
