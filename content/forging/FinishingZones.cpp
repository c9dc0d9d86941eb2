#include "content/forging/FinishingZones.h"

#include <cmath>

#include "content/common/ConeParticles.h"
#include "content/common/SceneBuild.h"
#include "content/flow/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/forging/GrindingZone.h"

namespace hs::content {
namespace {

// The grinding zone stands over the mold spot, 0.65 above the bench top (the turned blade clear of
// the mold's top).
constexpr float kGrindingZoneHeight = 0.65f;
// The grinder's origin is the disc's lowest edge, and the rig heights are world heights: grinding,
// the disc rides just over the lumps on the thickest blade's spine, whose centre is at the zone's
// height. Any lower and the disc sinks through the blade, and its downward casts start below the
// lumps on the spine and never find them.
constexpr float kGrindingHeight = kGrindingZoneHeight + 0.15f;

// The pot stands on three stubby legs over its fire; the liquid's surface is where the sword goes in.
constexpr float kPotHeight = 1.3f;
constexpr float kPotOuterRadius = 0.8f;
constexpr float kPotWall = 0.1f;
constexpr int kPotSegments = 32;   // the liquid's too, so their facets stay parallel
constexpr float kPotLift = 0.42f;  // from the bench top to the pot's floor
constexpr float kLiquidTop = kPotLift + kPotHeight - 0.16f;
constexpr float kBladeLength = 4.8f;  // the longest blade, base to tip

ParticleSystem* PotFire(Transform* fire) {
  auto coal = GlowingToonMaterial(0x2a1a14, 0xff5a12, 0.9f);
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 0.9f, r = i % 2 ? 0.42f : 0.18f;
    AddMeshObject("Coal", MeshPrimitives::Sphere(0.15f, 10, 8), coal,
                  {std::cos(a) * r, 0.08f, std::sin(a) * r}, fire);
  }
  return AddConeParticles("Flames", {0.f, 0.1f, 0.f}, ShaderKind::ParticleAdditive, fire,
                          {.lifetime = {0.3f, 0.55f},
                           .speed = {0.5f, 0.9f},
                           .size = {0.25f, 0.45f},
                           .color = {Color(1.f, 0.42f, 0.1f, 0.8f), Color(1.f, 0.7f, 0.25f, 0.8f)},
                           .rate = 110.f,
                           .radius = 0.45f,
                           .angle = 6.f,
                           .rotation = {0.f, 360.f},
                           .maxParticles = 300,
                           .endSize = 0.3f,
                           .endColor = Color(0.9f, 0.3f, 0.2f, 0.f)});
}

// Violet bubbles popping on the surface; their rate is what tells a quiet pot from a hard boil.
ParticleSystem* Bubbles(Transform* pot) {
  return AddConeParticles("Boil", {0.f, kLiquidTop, 0.f}, ShaderKind::ParticleAdditive, pot,
                          {.lifetime = {0.35f, 0.7f},
                           .speed = {0.2f, 0.6f},
                           .size = {0.08f, 0.2f},
                           .color = {Color::Hex(0xc8b0ff, 0.85f), Color::Hex(0x8a5cff, 0.85f)},
                           .rate = BladeCoatingZone::kBoilRateIdle,
                           .radius = kPotOuterRadius - 0.2f,
                           .angle = 20.f,
                           .gravity = 0.15f,
                           .playOnAwake = false,
                           .endSize = 1.6f});
}

// Pale steam that billows up and spreads while the sword is under.
ParticleSystem* Steam(Transform* pot) {
  return AddConeParticles("Steam", {0.f, kLiquidTop + 0.1f, 0.f}, ShaderKind::Particle, pot,
                          {.lifetime = {1.4f, 2.4f},
                           .speed = {0.8f, 1.5f},
                           .size = {0.4f, 0.8f},
                           .color = {Color(0.93f, 0.9f, 1.f, 0.45f), Color(0.8f, 0.75f, 0.95f, 0.35f)},
                           .rate = 45.f,
                           .radius = kPotOuterRadius - 0.25f,
                           .angle = 18.f,
                           .rotation = {0.f, 360.f},
                           .maxParticles = 400,
                           .playOnAwake = false,
                           .endSize = 3.f,
                           .endColor = Color(1, 1, 1, 0)});
}

}  // namespace

void DressGrindingZone(GrindingZone& zone) {
  zone.toolsParentHeightRange = {kGrindingHeight, kGrindingHeight + 1.f};
  zone.toolsParentRotRangeX = {0.f, 24.f};
  zone.forgiveBoundaryLength = 0.3f;
  // The bench top the knocked-off lumps bounce on: the floor layer they are put on collides with it.
  GameObject* top = NewGameObject("Bench Top Collider", zone.transform());
  top->SetLayer(kBottomLayer);
  top->transform()->SetLocalPosition({0.f, -kGrindingZoneHeight - 0.2f, 0.5f});
  top->AddComponent<BoxCollider>()->SetSize({6.4f, 0.4f, 7.f});
}

void DressBladeCoatingZone(BladeCoatingZone& zone) {
  Transform* z = zone.transform();
  GameObject* pot = NewGameObject("Coating Pot", z);
  Transform* p = pot->transform();
  auto iron = MetalMaterial(0x4a3e46);
  AddMeshObject(
      "Cauldron",
      MeshPrimitives::Bowl(kPotOuterRadius, kPotOuterRadius - kPotWall, kPotHeight, 0.1f, kPotSegments), iron,
      {0.f, kPotLift + kPotHeight * 0.5f, 0.f}, p);
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 2.0944f;
    AddMeshObject("Leg", MeshPrimitives::Cube({0.14f, kPotLift + 0.1f, 0.14f}), iron,
                  {std::cos(a) * 0.6f, (kPotLift + 0.1f) * 0.5f, std::sin(a) * 0.6f}, p);
  }
  auto liquid = Material::Create(ShaderKind::Liquid);
  liquid->SetColor(Color::Hex(0x6a3cff));
  liquid->SetColor("_TopColor", Color::Hex(0xb59cff));
  liquid->SetFloat("_HeatingPerone", 0.35f);
  liquid->SetFloat("_FillMinLocalPos", -0.5f);
  liquid->SetFloat("_FillMaxLocalPos", 0.5f);
  liquid->SetFloat("_FillPerone", 0.92f);  // below the cylinder's own top, which would fight it
  // Its far inner faces show as the surface: a little inside the wall, or the two fight in stripes.
  AddMeshObject("Coating", MeshPrimitives::Cylinder(kPotOuterRadius - kPotWall - 0.02f, 1.f, kPotSegments),
                liquid, {0.f, kLiquidTop - 0.5f, 0.f}, p);

  GameObject* fire = NewGameObject("Charcoal Fire", p);
  fire->transform()->SetLocalPosition({0.f, 0.02f, 0.f});
  PotFire(fire->transform());
  zone.chacholTr = fire->transform();
  zone.boilParticle = Bubbles(p);
  zone.steamParticle = Steam(p);

  // The handle end just above the surface when the whole blade is under, and a blade's length and
  // a hand above it when the sword hangs over the pot.
  GameObject* dipping = NewGameObject("Dipping Point", z);
  dipping->transform()->SetLocalPosition({0.f, kLiquidTop + 0.25f, 0.f});
  zone.dippingTr = dipping->transform();
  GameObject* takeOut = NewGameObject("Take Out Point", z);
  takeOut->transform()->SetLocalPosition({0.f, kLiquidTop + kBladeLength + 0.6f, 0.f});
  zone.takeOutTr = takeOut->transform();
}

}  // namespace hs::content
