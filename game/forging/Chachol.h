#pragma once
// The brazier's effects in the melting step: the flames blow up while the player holds, and the
// smoke from the bowl thickens in the band and turns dark above it.
//
//   chachol->SetChacholPerformance_Fire(MeltingStatus_Fire::Heat);   // kFireRateHeat flames a second
//   chachol->SetChacholPerformance_Smoke(MeltingStatus_Smoke::Burn); // thick black smoke

#include <cstdint>

#include "engine/core/Component.h"

namespace hs {

class ParticleSystem;

enum class MeltingStatus_Smoke : int32_t { Normal = 0, Heat = 1, Melt = 2, Burn = 3 };
enum class MeltingStatus_Fire : int32_t { Normal = 0, Heat = 1 };

class Chachol final : public ComponentT<Chachol> {
 public:
  // Emission rates, per second: the flames while blown up (none otherwise), the bowl's smoke in the
  // band and above it, and below it.
  static constexpr float kFireRateHeat = 200.f;
  static constexpr float kSmokeRateThick = 30.f;
  static constexpr float kSmokeRateThin = 10.f;

  Ref<ParticleSystem> mainFire;
  Ref<ParticleSystem> fireSpark;  // left to itself
  Ref<ParticleSystem> bowlSmoke;

  void InitializeChachol();
  void SetChacholPerformance_Fire(MeltingStatus_Fire status);
  void SetChacholPerformance_Smoke(MeltingStatus_Smoke status);

  void VisitRefs(RefVisitor& v) override { v(mainFire, fireSpark, bowlSmoke); }
};

}  // namespace hs
