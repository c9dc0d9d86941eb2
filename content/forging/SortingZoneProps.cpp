#include <utility>

#include "content/common/SceneBuild.h"
#include "content/forging/ZoneProps.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/forging/SortingDisplayer.h"
#include "game/forging/SortingZone.h"

namespace hs::content {
namespace {

// The board: wide enough that its sorting area (the board shrunk by 0.5) holds six pieces a half.
constexpr Vector3 kPlateSize{2.6f, 0.08f, 2.6f};
constexpr float kRimHeight = 0.16f;  // the visible frame
constexpr float kWallHeight = 3.f;   // pieces tipped out bounce high off each other
// Where the tipped bowl reaches over the board's +x side, along the board's z (its spot is set by
// the stage content, 0.1 behind the board's centre, the crucible 0.74 around).
constexpr float kBowlSpanFromZ = -0.75f, kBowlSpanToZ = 0.95f;
// The side marks, near the board's left end, in the middle of each half.
constexpr float kSideMarkRadius = 0.22f, kSideMarkX = -0.95f, kSideMarkZ = 0.65f;
// The bench top of the map styles, seen from the zone (its spawn point is the plate's centre).
constexpr Vector3 kBenchSize{6.4f, 0.4f, 7.f};
constexpr Vector3 kBenchCentreFromZone{1.9f, -0.2f, 1.8f};

SortingDisplayer* BuildDisplay(const char* name, Vector3 at, Transform* parent) {
  auto fill = Material::Create(ShaderKind::FillBar);
  fill->SetFloat("_FillPerone", 0.f);
  fill->SetColor("_CompleteColor", Color::Hex(0x7ac06a));
  fill->SetColor("_InCompleteColor", Color::Hex(0xcc3322));
  GameObject* pillar = AddMeshObject(name, MeshPrimitives::Cylinder(0.16f, 0.4f, 10), fill, at, parent);
  // A dark wooden foot so the bar reads as a little stand on the bench.
  AddMeshObject("Foot", MeshPrimitives::Cylinder(0.22f, 0.06f, 10), ToonMaterial(0x4a2f20), {0.f, -0.2f, 0.f},
                pillar->transform());
  return pillar->AddComponent<SortingDisplayer>();
}

}  // namespace

void BuildSortingZoneProps(SortingZone& zone) {
  Transform* z = zone.transform();
  GameObject* plate = AddMeshObject("Sorting Plate", MeshPrimitives::Cube(kPlateSize), ToonMaterial(0x9a6a40),
                                    {0.f, kPlateSize.y * 0.5f, 0.f}, z);
  plate->AddComponent<BoxCollider>()->SetSize(kPlateSize);
  // A raised frame around the board keeps tipped-out pieces on it; a dragged piece floats over it.
  auto rim = [&](Vector3 size, Vector3 at) {
    AddMeshObject("Plate Rim", MeshPrimitives::Cube(size), ToonMaterial(0x5a3a24), at, z)
        ->AddComponent<BoxCollider>()
        ->SetSize(size);
  };
  for (float side : {-1.f, 1.f}) {
    rim({kPlateSize.x + 0.16f, kRimHeight, 0.08f},
        {0.f, kRimHeight * 0.5f, side * (kPlateSize.z * 0.5f + 0.04f)});
    rim({0.08f, kRimHeight, kPlateSize.z}, {side * (kPlateSize.x * 0.5f + 0.04f), kRimHeight * 0.5f, 0.f});
  }
  // Pieces tipped out bounce high: unseen walls over the rim keep them on the board, where the
  // player can reach them (a dragged piece is a trigger and passes).
  auto wall = [&](Vector3 size, Vector3 at) {
    GameObject* o = NewGameObject("Plate Wall", z);
    o->transform()->SetLocalPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
  };
  for (float side : {-1.f, 1.f})
    wall({kPlateSize.x + 0.16f, kWallHeight, 0.08f},
         {0.f, kWallHeight * 0.5f, side * (kPlateSize.z * 0.5f + 0.04f)});
  wall({0.08f, kWallHeight, kPlateSize.z}, {-(kPlateSize.x * 0.5f + 0.04f), kWallHeight * 0.5f, 0.f});
  // On the bowl's side only beside the span the tipped bowl reaches over.
  const float right = kPlateSize.x * 0.5f + 0.04f, edge = kPlateSize.z * 0.5f;
  for (auto [from, to] : {std::pair{-edge, kBowlSpanFromZ}, std::pair{kBowlSpanToZ, edge}})
    wall({0.08f, kWallHeight, to - from}, {right, kWallHeight * 0.5f, (from + to) * 0.5f});
  // The span itself is walled too once the bowl has lifted off (the zone enables it).
  GameObject* gate = NewGameObject("Plate Gate", z);
  gate->transform()->SetLocalPosition({right, kWallHeight * 0.5f, (kBowlSpanFromZ + kBowlSpanToZ) * 0.5f});
  auto* gateCollider = gate->AddComponent<BoxCollider>();
  gateCollider->SetSize({0.08f, kWallHeight, kBowlSpanToZ - kBowlSpanFromZ});
  gateCollider->SetEnabled(false);
  zone.sortingGate = gateCollider;
  zone.sortingPlate = plate->transform();

  // Each half marked at its far end with a disc of the ore it takes and its shape (the zone gives it
  // the ore's look): the right ore's half at local z > 0.
  auto mark = [&](const char* name, float side) {
    GameObject* o =
        AddMeshObject(name, MeshPrimitives::Cylinder(kSideMarkRadius, 0.02f, 16), ToonMaterial(0x5a3a24),
                      {kSideMarkX, kPlateSize.y + 0.01f, side * kSideMarkZ}, z);
    o->GetComponent<MeshRenderer>()->castShadows = false;
    // The ore's shape mark on the disc, twice a piece's; the zone gives it the ore's shape.
    GameObject* shape =
        AddMeshObject("Shape", nullptr, ToonMaterial(0xfff4dc), {0.f, 0.012f, 0.f}, o->transform());
    shape->transform()->SetLocalScale(Vector3(2.2f, 1.f, 2.2f));
    shape->GetComponent<MeshRenderer>()->castShadows = false;
    o->SetActive(false);
    return o->GetComponent<MeshRenderer>();
  };
  zone.sideMark_Answer = mark("Side Mark : Right Ore", 1.f);
  zone.sideMark_notAnswer = mark("Side Mark : Wrong Ore", -1.f);

  GameObject* lineObject = NewGameObject("Sorting Line", z);
  lineObject->transform()->SetLocalPosition({0.f, kPlateSize.y + 0.01f, 0.f});
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositions({{-kPlateSize.x * 0.5f + 0.1f, 0.f, 0.f}, {kPlateSize.x * 0.5f - 0.1f, 0.f, 0.f}});
  line->startWidth = line->endWidth = 0.f;
  line->SetSharedMaterial(Material::Create(ShaderKind::TwoColorLine));
  line->castShadows = false;
  zone.sortingLine = line;

  // Behind the board, where the camera sees both: the right ore's on the left.
  zone.sortingDisplayer_Answer = BuildDisplay("Display : Right Ore", {-0.6f, 0.26f, 1.7f}, z);
  zone.sortingDisplayer_notAnswer = BuildDisplay("Display : Wrong Ore", {0.3f, 0.26f, 1.7f}, z);
  zone.sortingDisplaColor_InCompleted = Color::Hex(0xcc3322);
}

}  // namespace hs::content
