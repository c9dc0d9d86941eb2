#include "content/common/SceneBuild.h"
#include "content/forging/ZoneProps.h"
#include "engine/core/Scene.h"
#include "game/forging/Chachol.h"
#include "game/forging/MeltingZone.h"

namespace hs::content {

void BuildMeltingZoneProps(MeltingZone& zone) {
  // The room's brazier keeps its low coal fire; these blow up over it while the player holds.
  GameObject* root = NewGameObject("Chachol", zone.transform());
  auto* chachol = root->AddComponent<Chachol>();
  Transform* c = root->transform();

  ParticleSystem* fire = AddParticleObject("Blown Fire", {0.f, 0.8f, 0.f}, ShaderKind::ParticleAdditive, c);
  fire->main.startLifetime = {0.4f, 0.7f};
  fire->main.startSpeed = {2.f, 3.4f};
  fire->main.startSize = {0.4f, 0.7f};
  fire->main.startRotation = {0.f, 360.f};
  fire->main.startColor = {Color(1.f, 0.45f, 0.08f, 0.8f), Color(1.f, 0.75f, 0.25f, 0.8f)};
  fire->main.maxParticles = 400;
  fire->emission.rateOverTime = 0.f;
  fire->shape.radius = 0.55f;
  fire->shape.angle = 12.f;
  fire->endSizeMultiplier = 0.2f;
  fire->endColorMultiplier = Color(0.9f, 0.3f, 0.15f, 0.f);
  chachol->mainFire = fire;

  ParticleSystem* sparks =
      AddParticleObject("Fire Sparks", {0.f, 0.9f, 0.f}, ShaderKind::ParticleAdditive, c);
  sparks->main.startLifetime = {0.5f, 1.1f};
  sparks->main.startSpeed = {2.f, 3.6f};
  sparks->main.startSize = {0.03f, 0.05f};
  sparks->main.startColor = {Color::Hex(0xffe08a), Color::Hex(0xff8a2a)};
  sparks->main.gravityModifier = 0.3f;
  sparks->emission.rateOverTime = 6.f;
  sparks->shape.radius = 0.45f;
  sparks->shape.angle = 25.f;
  sparks->renderMode = ParticleRenderMode::Stretched;
  sparks->lengthScale = 4.f;
  sparks->endColorMultiplier = Color(1.f, 0.5f, 0.2f, 0.f);
  chachol->fireSpark = sparks;

  // Rises from the bowl's mouth; the step sets its rate and colour.
  ParticleSystem* smoke = AddParticleObject("Bowl Smoke", {0.f, 1.35f, 0.f}, ShaderKind::Particle, c);
  smoke->main.startLifetime = {1.8f, 2.6f};
  smoke->main.startSpeed = {0.5f, 0.9f};
  smoke->main.startSize = {0.35f, 0.6f};
  smoke->main.startRotation = {0.f, 360.f};
  smoke->main.maxParticles = 200;
  smoke->emission.rateOverTime = 10.f;
  smoke->shape.radius = 0.3f;
  smoke->shape.angle = 10.f;
  smoke->endSizeMultiplier = 3.f;
  smoke->endColorMultiplier = Color(1.f, 1.f, 1.f, 0.f);
  chachol->bowlSmoke = smoke;
  zone.chachol = chachol;
}

}  // namespace hs::content
