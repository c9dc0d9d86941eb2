/*
 * Builds three interchangeable dressings of the forge room, mostly out of boxes. BuildMapStyles
 * runs one function per style, and each fills its own root under the room with a floor, a back
 * wall and a workbench. Positions are centres, so a surface lies half the part's size away. The
 * styles share the same floor, bench top and wall placement, so the steps' fixed spots fit all of
 * them.
 */
#include "content/flow/MapStyles.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"

namespace hs::content {
namespace {

// Centre of the floor slabs: at 0.2 thick their top comes to -2.9 + 0.1 = -2.8, the height the
// bench legs and the wielding spots stand on.
constexpr float kFloorY = -2.9f;
constexpr float kWallZ = 5.4f;

GameObject* Box(const char* name, Vector3 size, const std::shared_ptr<Material>& material, Vector3 at,
                Transform* parent) {
  return AddMeshObject(name, MeshPrimitives::Cube(size), material, at, parent);
}

// Legs 2.4 tall centred at -1.6 run from -2.8 to -0.4, from the floor to the underside of a bench
// top 0.4 thick; a thicker top needs other supports.
void BenchLegs(Transform* root, const std::shared_ptr<Material>& material, float width) {
  for (float x : {-2.9f, 2.9f})
    for (float z : {-2.9f, 3.5f}) Box("Bench Leg", {width, 2.4f, width}, material, {x, -1.6f, z}, root);
}

GameObject* BuildWoodStyle(Transform* room) {
  GameObject* map = NewGameObject("Map : Wood", room);
  Transform* m = map->transform();
  const std::shared_ptr<Material> planks[] = {ToonMaterial(0x5a3f2c), ToonMaterial(0x4e3626),
                                              ToonMaterial(0x624431)};
  for (int i = 0; i < 12; ++i)
    Box("Floor Plank", {2.46f, 0.2f, 30.f}, planks[i % 3],
        {-13.75f + 2.5f * static_cast<float>(i), kFloorY, 4.f}, m);
  const std::shared_ptr<Material> boards[] = {ToonMaterial(0x5b3f2e), ToonMaterial(0x4b362b)};
  for (int i = 0; i < 10; ++i)
    Box("Wall Board", {1.58f, 10.f, 0.4f}, boards[i % 2], {-7.2f + 1.6f * static_cast<float>(i), 2.f, kWallZ},
        m);
  auto beam = ToonMaterial(0x3a261b);
  for (float x : {-4.5f, 4.5f}) Box("Beam", {0.4f, 10.f, 0.5f}, beam, {x, 2.f, 5.1f}, m);
  Box("Cross Beam", {16.f, 0.45f, 0.5f}, beam, {0.f, 4.6f, 5.1f}, m);
  Box("Bench Top", {6.4f, 0.4f, 7.f}, ToonMaterial(0x6a452e), {0.f, -0.2f, 0.3f}, m);
  BenchLegs(m, ToonMaterial(0x4a2f20), 0.35f);
  return map;
}

GameObject* BuildRockStyle(Transform* room) {
  GameObject* map = NewGameObject("Map : Rock", room);
  Transform* m = map->transform();
  // On the floor, stepping one tile either way moves the index by 3 modulo 4 (7 and 3 leave the
  // same remainder), so no two flagstones sharing an edge get the same tone.
  const std::shared_ptr<Material> stones[] = {ToonMaterial(0x5e5a56), ToonMaterial(0x54504c),
                                              ToonMaterial(0x68625c), ToonMaterial(0x4c4845)};
  // Flagstones in a grid of 3-unit tiles, their tones shuffled by a fixed pattern.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      Box("Flagstone", {2.9f, 0.2f, 2.9f}, stones[(i * 7 + j * 3) % 4],
          {-13.5f + 3.f * static_cast<float>(i), kFloorY, -11.f + 3.f * static_cast<float>(j)}, m);
  // Its top lies at -2.83, 0.03 under the flagstones' -2.8, so it shows as the filling of the 0.1
  // gaps.
  Box("Mortar", {30.f, 0.18f, 30.f}, ToonMaterial(0x2e2a28), {0.f, kFloorY - 0.02f, 4.f}, m);
  // Courses of blocks, every other one shifted by half a block.
  for (int row = 0; row < 8; ++row) {
    const float shift = row % 2 ? 1.f : 0.f;
    for (int i = 0; i < 9; ++i)
      Box("Wall Block", {1.92f, 1.17f, 0.5f}, stones[(row * 5 + i) % 4],
          {-8.f + shift + 2.f * static_cast<float>(i), -2.2f + 1.2f * static_cast<float>(row), kWallZ}, m);
  }
  // Starts 0.3 behind the blocks' front faces (z 5.45 against 5.15), closing the joints that would
  // otherwise let the background through.
  Box("Wall Core", {16.f, 10.f, 0.3f}, ToonMaterial(0x2e2a28), {0.f, 2.f, kWallZ + 0.2f}, m);
  auto slab = ToonMaterial(0x7d766e);
  Box("Bench Top", {6.4f, 0.5f, 7.f}, slab, {0.f, -0.25f, 0.3f}, m);
  // This top is 0.5 thick, so the pedestals are 2.3 tall and end at -0.5 instead of using
  // BenchLegs.
  for (float x : {-2.2f, 2.2f})
    Box("Bench Pedestal", {1.4f, 2.3f, 6.f}, ToonMaterial(0x5e5a56), {x, -1.65f, 0.3f}, m);
  // Iron sconces with embers, one each side of the rack.
  auto iron = MetalMaterial(0x3c393b);
  auto ember = GlowingToonMaterial(0x2a1a14, 0xff6a1a, 1.f);
  for (float x : {-3.2f, 3.2f}) {
    Box("Sconce", {0.5f, 0.12f, 0.5f}, iron, {x, 2.6f, 5.0f}, m);
    AddMeshObject("Sconce Ember", MeshPrimitives::Sphere(0.2f, 10, 8), ember, {x, 2.78f, 5.0f}, m);
  }
  return map;
}

GameObject* BuildGoldStyle(Transform* room) {
  GameObject* map = NewGameObject("Map : Gold", room);
  Transform* m = map->transform();
  auto gold = MetalMaterial(0xd9a441);
  Box("Floor", {30.f, 0.2f, 30.f}, ToonMaterial(0x3a1f1c), {0.f, kFloorY, 4.f}, m);
  // Each layer tops the one below by a little, floor -2.8, carpet -2.77, trim -2.75, so that their
  // upper faces don't share a plane and flicker.
  Box("Carpet", {9.f, 0.22f, 30.f}, ToonMaterial(0x8a1f24), {0.f, kFloorY + 0.02f, 4.f}, m);
  for (float x : {-4.6f, 4.6f}) Box("Carpet Trim", {0.3f, 0.24f, 30.f}, gold, {x, kFloorY + 0.03f, 4.f}, m);
  Box("Back Wall", {16.f, 10.f, 0.4f}, ToonMaterial(0x5a1a1e), {0.f, 2.f, kWallZ}, m);
  for (float x : {-7.5f, -4.5f, 4.5f, 7.5f}) Box("Pillar", {0.55f, 10.f, 0.6f}, gold, {x, 2.f, 5.1f}, m);
  Box("Top Trim", {16.f, 0.3f, 0.5f}, gold, {0.f, 4.6f, 5.1f}, m);
  Box("Base Trim", {16.f, 0.3f, 0.5f}, gold, {0.f, -2.6f, 5.1f}, m);
  // Banners between the pillars, each with a gold medallion.
  auto cloth = ToonMaterial(0x5a2a7a);
  for (float x : {-6.f, 6.f}) {
    Box("Banner", {1.8f, 4.2f, 0.08f}, cloth, {x, 1.6f, 5.15f}, m);
    // A cylinder stands along y; the quarter turn about x points its flat face into the room.
    AddMeshObject("Medallion", MeshPrimitives::Cylinder(0.45f, 0.06f, 24), gold, {x, 2.2f, 5.1f}, m)
        ->transform()
        ->SetLocalEulerAngles({90.f, 0.f, 0.f});
  }
  Box("Bench Top", {6.4f, 0.4f, 7.f}, ToonMaterial(0x3e2418), {0.f, -0.2f, 0.3f}, m);
  Box("Bench Rim", {6.5f, 0.12f, 0.14f}, gold, {0.f, -0.06f, -3.2f}, m);
  Box("Bench Rim", {6.5f, 0.12f, 0.14f}, gold, {0.f, -0.06f, 3.8f}, m);
  BenchLegs(m, ToonMaterial(0x2e1a12), 0.4f);
  for (float x : {-2.9f, 2.9f})
    for (float z : {-2.9f, 3.5f}) Box("Leg Cap", {0.5f, 0.16f, 0.5f}, gold, {x, -2.74f, z}, m);
  return map;
}

}  // namespace

// All three are built up front and none is hidden here; the caller has to pick one, as BuildStage
// does with SetMapOnlyOne right after.
std::vector<MapPlan> BuildMapStyles(Transform* room) {
  return {{MapName::WoodStyleMap, BuildWoodStyle(room)},
          {MapName::RockStyleMap, BuildRockStyle(room)},
          {MapName::GoldStyleMap, BuildGoldStyle(room)}};
}

}  // namespace hs::content
