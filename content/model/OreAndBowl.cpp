#include "content/model/OreAndBowl.h"

#include <array>
#include <cmath>
#include <string>

#include "content/common/SceneBuild.h"
#include "engine/core/Assert.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/ParticleManager.h"
#include "game/flow/StageManager.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ResourceManager.h"
#include "game/model/NatureLiquid.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"

namespace hs::content {
namespace {

// The ore's look: a lump of 1.6 to 2 times this radius once spawned.
constexpr float kOreRadius = 0.085f;

// The crucible, centred on its origin as the primitive is: the stage's bowl spots are its centre.
constexpr float kBowlOuter = 0.58f, kBowlInner = 0.51f, kBowlHeight = 0.56f, kBowlFloor = 0.07f;

// A repeatable draw in [0, 1) from a seed and an index.
float Hash01(uint32_t seed, uint32_t i) {
  uint32_t h = seed * 0x9e3779b9u ^ (i + 0x7f4a7c15u) * 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

std::shared_ptr<Material> OreMetal(const Color& color) {
  auto mat = Material::Create(ShaderKind::ToonMetal);
  mat->SetColor(color);
  mat->SetInt("_IsOreColor", 1);
  return mat;
}

// A slow twinkle of gold-white specks around the piece; the piece shows it on right ore only.
ParticleSystem* AddShine(Transform* piece) {
  ParticleSystem* shine = AddParticleObject("Shine", {0.f, 0.f, 0.f}, ShaderKind::ParticleAdditive, piece);
  shine->main.simulationSpace = ParticleSpace::Local;
  shine->main.startLifetime = {0.5f, 0.9f};
  shine->main.startSpeed = {0.f, 0.05f};
  shine->main.startSize = {0.05f, 0.1f};
  shine->main.startColor = {Color::Hex(0xfff3c0), Color::Hex(0xffd76a)};
  shine->main.maxParticles = 20;
  shine->emission.rateOverTime = 5.f;
  shine->shape.type = ParticleShape::Sphere;
  shine->shape.radius = 0.6f;
  shine->endSizeMultiplier = 0.f;
  shine->endColorMultiplier = Color(1.f, 1.f, 1.f, 0.f);
  return shine;
}

void MakeOrePiece(GameObject& object, const Color& color, uint32_t seed) {
  object.AddComponent<MeshFilter>()->SetSharedMesh(OreLumpMesh(kOreRadius, seed));
  object.AddComponent<MeshRenderer>()->SetSharedMaterial(OreMetal(color));
  object.AddComponent<Rigidbody>();  // 1 kg: the tip-out impulse scatters pieces over the board, not off it
  auto* ore = object.AddComponent<Ore>();
  ore->shineEffect = AddShine(object.transform());
}

std::shared_ptr<Material> LiquidMaterial(uint32_t body, uint32_t top, float heat) {
  auto mat = Material::Create(ShaderKind::Liquid);
  mat->SetColor(Color::Hex(body));
  mat->SetColor("_TopColor", Color::Hex(top));
  mat->SetFloat("_HeatingPerone", heat);
  return mat;
}

}  // namespace

std::shared_ptr<Mesh> OreLumpMesh(float radius, uint32_t seed) {
  // An icosahedron with each corner pushed in or out and the whole squashed a little: a nugget.
  const float phi = 1.618034f;
  const std::array<Vector3, 12> unit = {Vector3{-1, phi, 0}, {1, phi, 0}, {-1, -phi, 0}, {1, -phi, 0},
                                        {0, -1, phi},        {0, 1, phi}, {0, -1, -phi}, {0, 1, -phi},
                                        {phi, 0, -1},        {phi, 0, 1}, {-phi, 0, -1}, {-phi, 0, 1}};
  std::array<Vector3, 12> corners;
  for (size_t i = 0; i < unit.size(); ++i) {
    const float r = radius * (0.78f + 0.34f * Hash01(seed, static_cast<uint32_t>(i)));
    corners[i] = glm::normalize(unit[i]) * r * Vector3(1.f, 0.82f, 1.f);
  }
  // The faces are the triples of mutually adjacent corners (edge 2 apart on the unit solid).
  auto adjacent = [&](size_t i, size_t j) { return std::abs(glm::length(unit[i] - unit[j]) - 2.f) < 0.01f; };
  MeshBuilder b;
  for (size_t i = 0; i < unit.size(); ++i)
    for (size_t j = i + 1; j < unit.size(); ++j)
      for (size_t k = j + 1; k < unit.size(); ++k) {
        if (!adjacent(i, j) || !adjacent(j, k) || !adjacent(i, k)) continue;
        const Vector3 p[3] = {corners[i], corners[j], corners[k]};
        Vector3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        if (glm::dot(n, p[0] + p[1] + p[2]) < 0.f) n = -n;  // flat, facing out
        uint32_t v[3];
        for (int c = 0; c < 3; ++c) v[c] = b.AddVertex(p[c], n, {p[c].x / radius, p[c].z / radius});
        b.AddTriangleFacing(v[0], v[1], v[2], n);
      }
  return b.Build("ore lump");
}

Result<void> BuildOres(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  uint32_t seed = 11;
  for (const ItemDatasByGrade& grade : resources->itemList_ore.itemDatasByGrades)
    for (const Ref<ItemData>& ref : grade.itemDatas) {
      ItemData* item = ref.Get();
      if (!item) continue;
      const CatalogueEntry* entry = item->GetComponent<CatalogueEntry>();
      if (!entry) return Error{"ore " + std::to_string(item->uniqueIndex) + ": no catalogue entry"};
      MakeOrePiece(*item->gameObject(), entry->color, seed++);
    }
  GameObject* wrong = resources->wrongOreTemplate.Get();
  const CatalogueEntry* wrongEntry = wrong ? wrong->GetComponent<CatalogueEntry>() : nullptr;
  if (!wrongEntry) return Error{"the wrong ore has no catalogue entry"};
  MakeOrePiece(*wrong, wrongEntry->color, 97);
  return {};
}

Result<void> BuildOreBowl(GameBuild& build) {
  HS_ASSERT(build.stage, "the stage's builder runs before the bowl's");
  GameObject* bowl = NewGameObject("Ore Bowl", build.templates);
  auto mesh = MeshPrimitives::Bowl(kBowlOuter, kBowlInner, kBowlHeight, kBowlFloor, 14);
  bowl->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  bowl->AddComponent<MeshRenderer>()->SetSharedMaterial(ToonMaterial(0x8e4a2c));
  AddMeshColliderFromRenderer(*bowl, false);
  // Moved by code: as a kinematic body it sweeps the pieces along as it turns instead of jumping
  // through them from step to step.
  bowl->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* info = bowl->AddComponent<OreBowlInfo>();
  Transform* b = bowl->transform();

  // The surface: a cylinder filling the hollow, cut by the liquid shader at the fill height.
  const float liquidHeight = kBowlHeight - kBowlFloor - 0.04f;
  GameObject* liquidObject =
      AddMeshObject("Liquid", MeshPrimitives::Cylinder(kBowlInner - 0.01f, liquidHeight, 14),
                    LiquidMaterial(0xff7a1a, 0xffd25a, 1.f),
                    {0.f, -kBowlHeight * 0.5f + kBowlFloor + liquidHeight * 0.5f, 0.f}, b);
  auto* liquid = liquidObject->AddComponent<OreBowlLiquid>();
  liquid->meltingMat = LiquidMaterial(0xff7a1a, 0xffd25a, 1.f);
  liquid->waterFillMat = LiquidMaterial(0xff8a24, 0xffe07a, 1.f);
  // Pouring never writes the fill: the poured metal shows the bowl three quarters full.
  liquid->waterFillMat->SetFloat("_FillMinLocalPos", -liquidHeight * 0.5f);
  liquid->waterFillMat->SetFloat("_FillMaxLocalPos", liquidHeight * 0.5f);
  liquid->waterFillMat->SetFloat("_FillPerone", 0.75f);
  liquidObject->AddComponent<NatureLiquid>();
  info->oreBowlLiquid = liquid;

  auto pose = [&](const char* name, Vector3 at, Vector3 euler) {
    GameObject* o = NewGameObject(name, b);
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalEulerAngles(euler);
    return o->transform();
  };
  info->liquidTr_notPour =
      pose("Liquid : Resting", liquidObject->transform()->localPosition(), {0.f, 0.f, 0.f});
  // Tipped towards the lip (-x), the surface runs down to it and leans against the turn.
  info->liquidTr_pour =
      pose("Liquid : Pouring", liquidObject->transform()->localPosition() + Vector3(-0.06f, 0.04f, 0.f),
           {0.f, 0.f, -35.f});
  info->bowlWaterGizmo = pose("Water Gizmo", {-kBowlOuter - 0.02f, kBowlHeight * 0.5f, 0.f}, {0.f, 0.f, 0.f});
  build.stage->oreBowlInfoTemplate = bowl;
  return {};
}

}  // namespace hs::content
