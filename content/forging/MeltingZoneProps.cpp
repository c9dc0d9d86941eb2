/*
 * Builds the fire, spark and smoke effects of the melting step and hands them to the zone through
 * a Chachol component. A child object of the zone carries that component, and three cone emitters
 * hang under it. Their settings here are starting values: the fire begins at rate zero, while the
 * sparks and smoke have rates of their own.
 */
#include "content/common/ConeParticles.h"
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
  // The root gets no offset of its own, so the emitter heights of 0.8, 0.9 and 1.35 are measured
  // from the zone's origin.
  Transform* c = root->transform();

  // Rate zero means no flame appears until the emission rate is raised. The cap leaves room for a
  // strong blaze: with the longest life of 0.7 s, 400 particles allow about 570 a second.
  chachol->mainFire =
      AddConeParticles("Blown Fire", {0.f, 0.8f, 0.f}, ShaderKind::ParticleAdditive, c,
                       {.lifetime = {0.4f, 0.7f},
                        .speed = {2.f, 3.4f},
                        .size = {0.4f, 0.7f},
                        .color = {Color(1.f, 0.45f, 0.08f, 0.8f), Color(1.f, 0.75f, 0.25f, 0.8f)},
                        .rate = 0.f,
                        .radius = 0.55f,
                        .angle = 12.f,
                        .rotation = {0.f, 360.f},
                        .maxParticles = 400,
                        .endSize = 0.2f,
                        .endColor = Color(0.9f, 0.3f, 0.15f, 0.f)});
  // A thin trickle: 6 a second living at most 1.1 s leaves about seven sparks in the air at once.
  // The end colour has zero alpha, so they fade out instead of vanishing.
  chachol->fireSpark = AddConeParticles("Fire Sparks", {0.f, 0.9f, 0.f}, ShaderKind::ParticleAdditive, c,
                                        {.lifetime = {0.5f, 1.1f},
                                         .speed = {2.f, 3.6f},
                                         .size = {0.03f, 0.05f},
                                         .color = {Color::Hex(0xffe08a), Color::Hex(0xff8a2a)},
                                         .rate = 6.f,
                                         .radius = 0.45f,
                                         .angle = 25.f,
                                         .gravity = 0.3f,
                                         .endColor = Color(1.f, 0.5f, 0.2f, 0.f),
                                         .stretched = true,
                                         .lengthScale = 4.f});
  // Rises from the bowl's mouth; the step sets its rate and colour.
  chachol->bowlSmoke = AddConeParticles("Bowl Smoke", {0.f, 1.35f, 0.f}, ShaderKind::Particle, c,
                                        {.lifetime = {1.8f, 2.6f},
                                         .speed = {0.5f, 0.9f},
                                         .size = {0.35f, 0.6f},
                                         .rate = 10.f,
                                         .radius = 0.3f,
                                         .angle = 10.f,
                                         .rotation = {0.f, 360.f},
                                         .maxParticles = 200,
                                         .endSize = 3.f,
                                         .endColor = Color(1.f, 1.f, 1.f, 0.f)});
  // Assigned last, when all three emitters are set, so the zone never points at a half-filled
  // Chachol.
  zone.chachol = chachol;
}

}  // namespace hs::content
