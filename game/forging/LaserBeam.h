#pragma once
// The laser's beam lights exactly while the laser cuts: it follows the tool's spark particles,
// which the carving step plays while the finger is down and stops when it lifts.
//
//   auto* beam = laser->AddComponent<LaserBeam>();
//   beam->beam = beamRenderer;
//   beam->sparks = sparkParticles;

#include "engine/core/Component.h"

namespace hs {

class ParticleSystem;
class Renderer;

class LaserBeam final : public ComponentT<LaserBeam> {
 public:
  Ref<Renderer> beam;
  Ref<ParticleSystem> sparks;

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(beam, sparks); }
};

}  // namespace hs
