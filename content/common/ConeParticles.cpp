/*
 * Turns a ConeParticles table into a particle system: AddParticleObject makes the object, then the
 * values of `look` are written over its settings.
 */
#include "content/common/ConeParticles.h"

#include "content/common/SceneBuild.h"

namespace hs::content {

ParticleSystem* AddConeParticles(const char* name, Vector3 localPosition, ShaderKind kind, Transform* parent,
                                 const ConeParticles& look) {
  ParticleSystem* ps = AddParticleObject(name, localPosition, kind, parent);
  // Fields the caller left out are written too, with the struct's defaults, such as a rate of 10.
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  ps->main.startColor = look.color;
  ps->main.startRotation = look.rotation;
  ps->main.gravityModifier = look.gravity;
  ps->main.maxParticles = look.maxParticles;
  ps->main.playOnAwake = look.playOnAwake;
  ps->emission.rateOverTime = look.rate;
  ps->shape.radius = look.radius;
  ps->shape.angle = look.angle;
  ps->endSizeMultiplier = look.endSize;
  ps->endColorMultiplier = look.endColor;
  // Without the flag, the render mode is left as AddParticleObject returned it.
  if (look.stretched) ps->renderMode = ParticleRenderMode::Stretched;
  ps->lengthScale = look.lengthScale;
  return ps;
}

}  // namespace hs::content
