#include "content/effects/ParticlesBuild.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "game/effects/ParticleManager.h"

namespace hs::content {
namespace {

// The level-clear burst: gold and ember confetti thrown up once, drifting down as it fades.
GameObject* BuildClearBurst(Transform* templates) {
  ParticleSystem* burst =
      AddParticleObject("Clear Burst", {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, templates);
  burst->main.loop = false;
  burst->main.duration = 0.2f;
  burst->main.startLifetime = {1.2f, 2.2f};
  burst->main.startSpeed = {3.5f, 7.f};
  burst->main.startSize = {0.12f, 0.3f};
  burst->main.startRotation = {0.f, 360.f};
  burst->main.startColor = {Color::Hex(0xffd76a), Color::Hex(0xff8a2a)};
  burst->main.gravityModifier = 0.6f;
  burst->main.maxParticles = 300;
  burst->emission.rateOverTime = 0.f;
  burst->emission.bursts.push_back({0.f, 160});
  burst->shape.radius = 0.4f;
  burst->shape.angle = 40.f;
  burst->endSizeMultiplier = 0.4f;
  burst->endColorMultiplier = Color(1.f, 0.8f, 0.5f, 0.f);
  return burst->gameObject();
}

}  // namespace

Result<void> BuildParticles(GameBuild& build) {
  auto* particles =
      build.scene.CreateGameObject("ParticleManager", build.managers)->AddComponent<ParticleManager>();
  particles->particlePlans.push_back({ParticleTypeName::clearParticle, BuildClearBurst(build.templates)});
  return {};
}

}  // namespace hs::content
