#include "content/effects/ParticlesBuild.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/RemoveWhenParticlesEnd.h"

namespace hs::content {
namespace {

// The warm palette of the forge: embers, gold, cream; ore blues and reds for sorting.
constexpr Color kEmber = Color::Hex(0xff8a2a), kGold = Color::Hex(0xffd76a), kCream = Color::Hex(0xfff3dc);
constexpr Color kBlue = Color::Hex(0x5ab8ff), kPaleBlue = Color::Hex(0xb8e4ff);
constexpr Color kRed = Color::Hex(0xff4a3a), kPaleRed = Color::Hex(0xffa08a);

// A one-shot effect: bursts once and removes itself when its last particle is gone.
ParticleSystem* OneShot(const char* name, Transform* templates,
                        ShaderKind kind = ShaderKind::ParticleAdditive) {
  ParticleSystem* ps = AddParticleObject(name, {0.f, 0.f, 0.f}, kind, templates);
  ps->main.loop = false;
  ps->main.duration = 0.2f;
  ps->emission.rateOverTime = 0.f;
  ps->gameObject()->AddComponent<RemoveWhenParticlesEnd>();
  return ps;
}

// The level-clear burst: gold and ember confetti thrown up once, drifting down as it fades.
GameObject* BuildClearBurst(Transform* templates) {
  ParticleSystem* burst = OneShot("Clear Burst", templates);
  burst->main.startLifetime = {1.2f, 2.2f};
  burst->main.startSpeed = {3.5f, 7.f};
  burst->main.startSize = {0.12f, 0.3f};
  burst->main.startRotation = {0.f, 360.f};
  burst->main.startColor = {kGold, kEmber};
  burst->main.gravityModifier = 0.6f;
  burst->main.maxParticles = 300;
  burst->emission.bursts.push_back({0.f, 160});
  burst->shape.radius = 0.4f;
  burst->shape.angle = 40.f;
  burst->endSizeMultiplier = 0.4f;
  burst->endColorMultiplier = Color(1.f, 0.8f, 0.5f, 0.f);
  return burst->gameObject();
}

// The slash streak of a hit: a fan of long bright streaks along the object's up axis.
GameObject* BuildSlashStreak(Transform* templates) {
  ParticleSystem* streak = OneShot("Slash Streak", templates);
  streak->transform()->SetRotation(kIdentityRotation);
  streak->main.startLifetime = {0.18f, 0.3f};
  streak->main.startSpeed = {5.f, 9.f};
  streak->main.startSize = {0.06f, 0.12f};
  streak->main.startColor = {kCream, kGold};
  streak->main.drag = 4.f;
  streak->emission.bursts.push_back({0.f, 26});
  streak->shape.type = ParticleShape::Box;
  streak->shape.boxSize = {0.05f, 1.4f, 0.05f};
  streak->renderMode = ParticleRenderMode::Stretched;
  streak->lengthScale = 6.f;
  streak->endColorMultiplier = Color(1.f, 0.6f, 0.3f, 0.f);
  return streak->gameObject();
}

// Sparks thrown in every direction, falling and cooling to ember: handle fitted, hits.
GameObject* BuildSparks(const char* name, Transform* templates, int count, float speed) {
  ParticleSystem* sparks = OneShot(name, templates);
  sparks->main.startLifetime = {0.35f, 0.8f};
  sparks->main.startSpeed = {speed * 0.5f, speed};
  sparks->main.startSize = {0.03f, 0.06f};
  sparks->main.startColor = {Color::Hex(0xfff0b0), kEmber};
  sparks->main.gravityModifier = 0.8f;
  sparks->emission.bursts.push_back({0.f, count});
  sparks->shape.type = ParticleShape::Sphere;
  sparks->shape.radius = 0.05f;
  sparks->renderMode = ParticleRenderMode::Stretched;
  sparks->lengthScale = 3.f;
  sparks->endColorMultiplier = Color(1.f, 0.35f, 0.15f, 0.f);
  return sparks->gameObject();
}

// A glowing comet that an ore leaves on its flight to its display: it follows the flown object and
// goes out as it lands, where the burst takes over.
GameObject* BuildOreFlight(const char* name, Transform* templates, Color head, Color tail) {
  ParticleSystem* core = AddParticleObject(name, {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, templates);
  core->main.simulationSpace = ParticleSpace::Local;
  core->main.loop = false;
  core->main.duration = 0.5f;
  core->main.startLifetime = 0.25f;
  core->main.startSpeed = 0.f;
  core->main.startSize = {0.28f, 0.34f};
  core->main.startColor = {head, tail};
  core->main.maxParticles = 40;
  core->emission.rateOverTime = 40.f;
  core->shape.type = ParticleShape::Point;
  core->endSizeMultiplier = 0.5f;
  ParticleSystem* trail =
      AddParticleObject("Trail", {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, core->transform());
  trail->main.loop = false;
  trail->main.duration = 0.5f;
  trail->main.startLifetime = {0.3f, 0.5f};
  trail->main.startSpeed = {0.05f, 0.2f};
  trail->main.startSize = {0.08f, 0.16f};
  trail->main.startColor = {tail, head};
  trail->emission.rateOverTime = 90.f;
  trail->shape.type = ParticleShape::Sphere;
  trail->shape.radius = 0.06f;
  trail->endSizeMultiplier = 0.f;
  return core->gameObject();
}

// The pop at the end of an ore's flight: a ring of coloured sparks and a soft flash.
GameObject* BuildOreBurst(const char* name, Transform* templates, Color main, Color pale) {
  ParticleSystem* burst = OneShot(name, templates);
  burst->main.startLifetime = {0.35f, 0.6f};
  burst->main.startSpeed = {1.2f, 2.6f};
  burst->main.startSize = {0.06f, 0.14f};
  burst->main.startColor = {main, pale};
  burst->main.drag = 2.f;
  burst->emission.bursts.push_back({0.f, 36});
  burst->shape.type = ParticleShape::Sphere;
  burst->shape.radius = 0.08f;
  burst->endSizeMultiplier = 0.2f;
  ParticleSystem* flash =
      AddParticleObject("Flash", {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, burst->transform());
  flash->main.loop = false;
  flash->main.duration = 0.1f;
  flash->main.startLifetime = 0.25f;
  flash->main.startSpeed = 0.f;
  flash->main.startSize = 0.7f;
  flash->main.startColor = Color(pale.r, pale.g, pale.b, 0.8f);
  flash->emission.rateOverTime = 0.f;
  flash->emission.bursts.push_back({0.f, 1});
  flash->shape.type = ParticleShape::Point;
  flash->endSizeMultiplier = 1.6f;
  return burst->gameObject();
}

// Gold coins tumbling out of the pinata.
GameObject* BuildCoins(Transform* templates) {
  ParticleSystem* coins = OneShot("Coins", templates, ShaderKind::Particle);
  coins->main.startLifetime = {1.2f, 1.8f};
  coins->main.startSpeed = {2.5f, 4.5f};
  coins->main.startSize = {0.14f, 0.2f};
  coins->main.startRotation = {0.f, 360.f};
  coins->main.startColor = {Color::Hex(0xffc93c), Color::Hex(0xe0a020)};
  coins->main.gravityModifier = 1.f;
  coins->emission.bursts.push_back({0.f, 30});
  coins->shape.angle = 35.f;
  coins->endColorMultiplier = Color(1.f, 1.f, 1.f, 0.f);
  return coins->gameObject();
}

// The finished sword: a tall column of gold light and rising motes.
GameObject* BuildCompleteSword(Transform* templates) {
  ParticleSystem* rise = OneShot("Complete Sword", templates);
  rise->main.duration = 0.6f;
  rise->main.startLifetime = {0.8f, 1.4f};
  rise->main.startSpeed = {0.8f, 2.f};
  rise->main.startSize = {0.08f, 0.2f};
  rise->main.startColor = {kGold, kCream};
  rise->emission.rateOverTime = 120.f;
  rise->shape.radius = 0.5f;
  rise->shape.angle = 10.f;
  rise->endSizeMultiplier = 0.f;
  return rise->gameObject();
}

// The gathering before the glow: motes drawn in from a wide sphere towards its centre.
GameObject* BuildGatherBurst(Transform* templates) {
  ParticleSystem* gather = OneShot("Complete Sword Gather", templates);
  gather->main.startLifetime = 0.5f;
  gather->main.startSpeed = {-4.f, -3.f};  // inwards: the sphere emits outwards
  gather->main.startSize = {0.06f, 0.14f};
  gather->main.startColor = {kCream, kGold};
  gather->emission.bursts.push_back({0.f, 70});
  gather->shape.type = ParticleShape::Sphere;
  gather->shape.radius = 1.8f;
  gather->shape.surfaceOnly = true;
  gather->renderMode = ParticleRenderMode::Stretched;
  gather->endSizeMultiplier = 0.3f;
  return gather->gameObject();
}

// Slow twinkles around a previewed sword; loops while the preview shows.
GameObject* BuildTwinkles(Transform* templates) {
  ParticleSystem* twinkle =
      AddParticleObject("Twinkle Area", {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, templates);
  twinkle->main.startLifetime = {0.6f, 1.2f};
  twinkle->main.startSpeed = {0.f, 0.1f};
  twinkle->main.startSize = {0.06f, 0.16f};
  twinkle->main.startColor = {kCream, kGold};
  twinkle->emission.rateOverTime = 14.f;
  twinkle->shape.type = ParticleShape::Box;
  twinkle->shape.boxSize = {1.6f, 2.4f, 0.4f};
  twinkle->endSizeMultiplier = 0.f;
  return twinkle->gameObject();
}

// The sword's swing trail is drawn by the blade's own trail renderer; this plan keeps its place
// in the table as a soft gold wisp.
GameObject* BuildBladeTrail(Transform* templates) {
  ParticleSystem* wisp = OneShot("Blade Trail", templates);
  wisp->main.startLifetime = {0.3f, 0.5f};
  wisp->main.startSpeed = {0.2f, 0.6f};
  wisp->main.startSize = {0.1f, 0.2f};
  wisp->main.startColor = {kGold, kCream};
  wisp->emission.bursts.push_back({0.f, 12});
  wisp->shape.type = ParticleShape::Box;
  wisp->shape.boxSize = {0.05f, 1.2f, 0.05f};
  wisp->endSizeMultiplier = 0.f;
  return wisp->gameObject();
}

}  // namespace

Result<void> BuildParticles(GameBuild& build) {
  auto* particles =
      build.scene.CreateGameObject("ParticleManager", build.managers)->AddComponent<ParticleManager>();
  Transform* t = build.templates;
  particles->particlePlans = {
      {ParticleTypeName::swordParticle, BuildSlashStreak(t)},
      {ParticleTypeName::sparkParticle, BuildSparks("Sparks", t, 40, 4.f)},
      {ParticleTypeName::clearParticle, BuildClearBurst(t)},
      {ParticleTypeName::bladeTrail, BuildBladeTrail(t)},
      {ParticleTypeName::oreMoveBlue, BuildOreFlight("Ore Flight Blue", t, kPaleBlue, kBlue)},
      {ParticleTypeName::oreMoveRed, BuildOreFlight("Ore Flight Red", t, kPaleRed, kRed)},
      {ParticleTypeName::oreExplosion_Blue, BuildOreBurst("Ore Burst Blue", t, kBlue, kPaleBlue)},
      {ParticleTypeName::oreExplosion_Red, BuildOreBurst("Ore Burst Red", t, kRed, kPaleRed)},
      {ParticleTypeName::coinParticle, BuildCoins(t)},
      {ParticleTypeName::laserCutingSpark, BuildSparks("Laser Sparks", t, 18, 2.5f)},
      {ParticleTypeName::CompleteSword, BuildCompleteSword(t)},
      {ParticleTypeName::CompleteSword_Gather, BuildGatherBurst(t)},
      {ParticleTypeName::TwinkleAreaParticle, BuildTwinkles(t)},
  };
  return {};
}

}  // namespace hs::content
