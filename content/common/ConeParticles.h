#pragma once
// The look of an effect thrown up from a cone (fire, flames, sparks, smoke, steam, bubbles): the
// values the braziers, the pots and the tools each choose. Anything left out keeps the particle
// system's own default, so a set-up reads as the table of what makes it that effect.
//
//   AddConeParticles("Fire", {0.f, 0.85f, 0.f}, ShaderKind::ParticleAdditive, brazier,
//                    {.lifetime = {0.45f, 0.8f}, .speed = {0.9f, 1.6f}, .size = {0.35f, 0.6f}, ...});

#include "engine/render/ParticleSystem.h"

namespace hs::content {

struct ConeParticles {
  MinMax lifetime = 1.f, speed = 1.f, size = 0.1f;
  MinMaxColor color{};
  float rate = 10.f;  // particles per second
  float radius = 0.f, angle = 25.f;
  MinMax rotation = 0.f;  // degrees
  float gravity = 0.f;
  int maxParticles = 1000;
  bool playOnAwake = true;
  float endSize = 1.f;
  Color endColor = Color(1, 1, 1, 0);
  bool stretched = false;  // drawn as streaks along their motion
  float lengthScale = 2.f;
};

// A world-space effect whose cone points up, with that look.
ParticleSystem* AddConeParticles(const char* name, Vector3 localPosition, ShaderKind kind, Transform* parent,
                                 const ConeParticles& look);

}  // namespace hs::content
