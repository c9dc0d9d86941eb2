/*
 * Builds the room's props out of primitive meshes, each prop under its own root or main mesh so
 * that its parts keep local coordinates and move with it. BuildForgeRoomScenery makes one room
 * with no parent, records its transform in the build and lists that same object under every scene,
 * so the scenes share it rather than each having a copy. BuildForgeRoom also writes the ambient
 * colours of the scene's RenderSystem, so building the room changes the light on everything in the
 * scene.
 */
#include "content/flow/ForgeRoom.h"

#include <cmath>

#include "content/common/ConeParticles.h"
#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace hs::content {
namespace {

// The three blocks are stacked without gaps: the base fills y 0 to 0.3, the waist 0.3 to 0.7 and
// the face 0.7 to 1.0. Changing one height means moving the blocks above it. The quarter turn
// about z lays the horn along x, where it sticks out of the face's end at x = 0.85.
void BuildAnvil(Transform* room) {
  auto iron = MetalMaterial(0x50535b);
  GameObject* anvil = NewGameObject("Anvil", room);
  anvil->transform()->SetLocalPosition({2.25f, 0.f, 1.15f});
  anvil->transform()->SetLocalEulerAngles({0.f, -18.f, 0.f});
  Transform* a = anvil->transform();
  AddMeshObject("Base", MeshPrimitives::Cube({1.0f, 0.3f, 0.7f}), iron, {0.f, 0.15f, 0.f}, a);
  AddMeshObject("Waist", MeshPrimitives::Cube({0.5f, 0.4f, 0.42f}), iron, {0.f, 0.5f, 0.f}, a);
  AddMeshObject("Face", MeshPrimitives::Cube({1.7f, 0.3f, 0.72f}), iron, {0.f, 0.85f, 0.f}, a);
  AddMeshObject("Horn", MeshPrimitives::Cylinder(0.16f, 0.5f, 16), iron, {1.05f, 0.85f, 0.f}, a)
      ->transform()
      ->SetLocalEulerAngles({0.f, 0.f, 90.f});
}

}  // namespace

// The position is that of the brazier's foot. Only the fire is returned; the sparks and the smoke
// can be reached afterwards only through the brazier's children.
ParticleSystem* BuildBrazier(Transform* parent, Vector3 localPosition) {
  GameObject* brazier = NewGameObject("Brazier", parent);
  brazier->transform()->SetLocalPosition(localPosition);
  Transform* b = brazier->transform();
  auto iron = MetalMaterial(0x3c393b);
  AddMeshObject("Stand", MeshPrimitives::Cylinder(0.18f, 0.6f, 16), iron, {0.f, 0.3f, 0.f}, b);
  AddMeshObject("Pan", MeshPrimitives::Bowl(0.78f, 0.68f, 0.34f, 0.08f), iron, {0.f, 0.62f, 0.f}, b);
  auto coal = GlowingToonMaterial(0x2a1a14, 0xff5a12, 0.85f);
  for (int i = 0; i < 8; ++i) {
    // Steps of 0.8 radians spread eight coals over 5.6 of the circle's 6.28, and odd ones sit
    // further out than even ones, so the heap looks irregular without random numbers. Coal 3, for
    // example, is at angle 2.4 and radius 0.42, about x -0.31 and z 0.28.
    const float angle = static_cast<float>(i) * 0.8f;
    const float r = i % 2 ? 0.42f : 0.2f;
    AddMeshObject("Coal", MeshPrimitives::Sphere(0.19f, 10, 8), coal,
                  {std::cos(angle) * r, 0.78f, std::sin(angle) * r}, b);
  }

  // At 160 particles a second living at most 0.8 seconds, about 128 are alive at once, well under
  // the cap of 400. A higher rate or longer life has to stay below that cap. The end colour's zero
  // alpha lets each flame fade out instead of vanishing.
  ParticleSystem* fire =
      AddConeParticles("Fire", {0.f, 0.85f, 0.f}, ShaderKind::ParticleAdditive, b,
                       {.lifetime = {0.45f, 0.8f},
                        .speed = {0.9f, 1.6f},
                        .size = {0.35f, 0.6f},
                        .color = {Color(1.f, 0.4f, 0.08f, 0.75f), Color(1.f, 0.64f, 0.2f, 0.75f)},
                        .rate = 160.f,
                        .radius = 0.45f,
                        .angle = 8.f,
                        .rotation = {0.f, 360.f},
                        .maxParticles = 400,
                        .endSize = 0.25f,
                        .endColor = Color(0.9f, 0.35f, 0.2f, 0.f)});
  AddConeParticles("Sparks", {0.f, 0.9f, 0.f}, ShaderKind::ParticleAdditive, b,
                   {.lifetime = {0.6f, 1.3f},
                    .speed = {2.f, 3.4f},
                    .size = {0.035f, 0.06f},
                    .color = {Color::Hex(0xffd27a), Color::Hex(0xff8a2a)},
                    .rate = 12.f,
                    .radius = 0.35f,
                    .angle = 28.f,
                    .gravity = 0.35f,
                    .endColor = Color(1.f, 0.6f, 0.3f, 0.f),
                    .stretched = true,
                    .lengthScale = 4.f});
  // Smoke uses the plain particle shader, not the additive one of the fire and sparks: additive
  // blending can only brighten what lies behind, so grey smoke would glow.
  AddConeParticles("Smoke", {0.f, 1.5f, 0.f}, ShaderKind::Particle, b,
                   {.lifetime = {2.2f, 3.2f},
                    .speed = {0.35f, 0.6f},
                    .size = {0.5f, 0.8f},
                    .color = {Color(0.36f, 0.32f, 0.3f, 0.3f), Color(0.5f, 0.45f, 0.42f, 0.25f)},
                    .rate = 8.f,
                    .radius = 0.3f,
                    .angle = 12.f,
                    .rotation = {0.f, 360.f},
                    .endSize = 2.6f,
                    .endColor = Color(1, 1, 1, 0)});
  return fire;
}

namespace {

// The crate is a solid box whose top is at local y 0.175. The lumps, of radius 0.16 and centred at
// y 0.25, are partly sunk into it, which makes it look filled.
void BuildOreCrate(Transform* room) {
  // A crate of raw ore in the catalogue's colours.
  GameObject* crate = AddMeshObject("Ore Crate", MeshPrimitives::Cube({1.1f, 0.35f, 0.8f}),
                                    ToonMaterial(0x5a3a24), {2.2f, 0.175f, -2.0f}, room);
  // The loop's bound and its grid of three columns by two rows both assume six colours, so adding
  // one here means changing them too.
  const uint32_t oreColours[] = {0xb8644a, 0x9aa3ad, 0xd9a441, 0x5aa0c8, 0x7ac06a, 0xc0584a};
  for (int i = 0; i < 6; ++i) {
    auto ore = MetalMaterial(oreColours[i]);
    ore->SetFloat("_IsOreColor", 1.f);
    // The remainder picks the column and the first three indices take the near row: lump 4 lands
    // at x 0, z 0.16. Columns are 0.36 apart, just over a lump's 0.32 diameter.
    const float x = -0.36f + 0.36f * static_cast<float>(i % 3), z = i < 3 ? -0.16f : 0.16f;
    AddMeshObject("Ore", MeshPrimitives::Sphere(0.16f, 10, 8), ore, {x, 0.25f, z}, crate->transform());
  }
}

// The sword's origin lies just below the guard, and the tilt turns it about that point. The blade
// runs from y 0.1 to 1.8 and the pommel ends at -0.54; neighbouring parts overlap slightly so that
// no gap shows. The blade gets a material of its own for each sword, which lets the glow differ
// between them.
void BuildSword(Transform* parent, Vector3 position, float tilt, uint32_t bladeHex, float glow) {
  GameObject* sword = NewGameObject("Rack Sword", parent);
  sword->transform()->SetLocalPosition(position);
  sword->transform()->SetLocalEulerAngles({0.f, 0.f, tilt});
  Transform* s = sword->transform();
  auto blade = MetalMaterial(bladeHex);
  blade->SetFloat("_GlowPerone", glow);
  auto gold = MetalMaterial(0xd9a441);
  AddMeshObject("Blade", MeshPrimitives::Cube({0.22f, 1.7f, 0.05f}), blade, {0.f, 0.95f, 0.f}, s);
  AddMeshObject("Guard", MeshPrimitives::Cube({0.64f, 0.09f, 0.12f}), gold, {0.f, 0.06f, 0.f}, s);
  AddMeshObject("Grip", MeshPrimitives::Cylinder(0.055f, 0.45f, 12), ToonMaterial(0x6b3a22),
                {0.f, -0.2f, 0.f}, s);
  AddMeshObject("Pommel", MeshPrimitives::Sphere(0.08f, 12, 8), gold, {0.f, -0.46f, 0.f}, s);
}

// The rack of finished swords hangs on whichever wall the map style puts up.
void BuildRack(Transform* room) {
  // The bar's top is at y 1.18. A sword placed at y 1.7 has its pommel's end at 1.16, so it just
  // touches down into the bar; raising or lowering the bar means moving the swords by the same
  // amount.
  AddMeshObject("Rack", MeshPrimitives::Cube({3.4f, 0.16f, 0.5f}), ToonMaterial(0x3a261b), {0.f, 1.1f, 4.9f},
                room);
  BuildSword(room, {-1.1f, 1.7f, 4.95f}, 0.f, 0x9aa4b4, 0.2f);
  BuildSword(room, {0.f, 1.7f, 4.95f}, 0.f, 0xd8b060, 0.5f);
  BuildSword(room, {1.1f, 1.7f, 4.95f}, 0.f, 0xb0c8e0, 0.3f);
}

}  // namespace

GameObject* BuildForgeRoom(Scene& scene, Transform* parent) {
  GameObject* room = scene.CreateGameObject("Forge Room", parent);
  Transform* r = room->transform();
  BuildAnvil(r);
  BuildBrazier(r, {-2.3f, 0.f, 2.4f});
  BuildOreCrate(r);
  BuildRack(r);
  // These belong to the scene's renderer, not to the room, so they stay in force even if the room
  // is hidden or destroyed.
  auto& render = scene.System<RenderSystem>();
  render.ambientSky = Color::Hex(0x6e5246);
  render.ambientGround = Color::Hex(0x2c1a12);
  return room;
}

Result<void> BuildForgeRoomScenery(GameBuild& build) {
  GameObject* room = BuildForgeRoom(build.scene, nullptr);
  // BuildStage asserts that this is set and hangs the map styles on it, so this builder has to run
  // before the stage's.
  build.forgeRoom = room->transform();
  // The backdrop comes first in every scene's list, before the panels shown over it.
  for (SceneName name : EnumValues<SceneName>()) {
    std::vector<GameObject*>& objects = build.sceneObjects[name];
    // Inserting at the front, rather than appending, keeps the room ahead of objects that builders
    // run earlier have already listed.
    objects.insert(objects.begin(), room);
  }
  return {};
}

}  // namespace hs::content
