/*
 * Translates the fire and smoke statuses into emission rates and smoke colours; the two are set
 * independently, and no status is stored.
 */
#include "game/forging/Chachol.h"

#include "engine/render/ParticleSystem.h"

namespace hs {

void Chachol::InitializeChachol() {
  SetChacholPerformance_Smoke(MeltingStatus_Smoke::Normal);
  SetChacholPerformance_Fire(MeltingStatus_Fire::Normal);
}

void Chachol::SetChacholPerformance_Fire(MeltingStatus_Fire status) {
  // Zero stops new flames, while those already emitted live out their time.
  if (ParticleSystem* fire = mainFire.Get())
    fire->emission.rateOverTime = status == MeltingStatus_Fire::Heat ? kFireRateHeat : 0.f;
}

void Chachol::SetChacholPerformance_Smoke(MeltingStatus_Smoke status) {
  ParticleSystem* smoke = bowlSmoke.Get();
  if (!smoke) return;
  switch (status) {
    case MeltingStatus_Smoke::Normal:
    case MeltingStatus_Smoke::Heat:
    case MeltingStatus_Smoke::Melt:
      // Normal and Heat share the thin rate of 10; only Melt gets 30.
      smoke->emission.rateOverTime = status == MeltingStatus_Smoke::Melt ? kSmokeRateThick : kSmokeRateThin;
      // Set again on each call, so that the dark colour of Burn does not linger.
      smoke->main.startColor = {Color(1.f, 1.f, 1.f, 0.08f), Color(0.82f, 0.82f, 0.82f, 0.08f)};
      return;
    case MeltingStatus_Smoke::Burn:
      smoke->emission.rateOverTime = kSmokeRateThick;
      smoke->main.startColor = {Color(0.f, 0.f, 0.f, 0.5f), Color(0.1f, 0.1f, 0.1f, 0.5f)};
      return;
  }
}

}  // namespace hs
