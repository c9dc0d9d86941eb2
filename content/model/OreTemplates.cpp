#include "content/model/OreTemplates.h"

#include "content/common/SceneBuild.h"
#include "content/flow/GameLayers.h"
#include "content/model/OreMarkModels.h"
#include "content/model/OreModels.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/Ore.h"
#include "game/model/OreMark.h"

namespace hs::content {
namespace {

// The wrong ore's lump differs from every catalogue ore's.
constexpr int kWrongOreShape = 1000;

// A slow twinkle of gold-white specks around the piece; the piece shows it on right ore only, so
// the template keeps it off (and out of the ore's picture).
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
  shine->gameObject()->SetActive(false);
  return shine;
}

// Clear of the lump's highest corner at the largest spawn scale.
constexpr float kMarkLift = kOreLumpRadius * 1.6f;

// The kind's shape, cream on a dark ore and dark on a light one, kept off on the template (and out
// of the ore's picture); a spawned piece shows it while ore marks are on.
Renderer* AddShapeMark(Transform* piece, OreMarkShape shape, Color oreColor) {
  const float luminance = 0.3f * oreColor.r + 0.59f * oreColor.g + 0.11f * oreColor.b;
  auto ink = Material::Create(ShaderKind::Unlit);
  ink->SetColor(luminance > 0.5f ? Color::Hex(0x2a1c16) : Color::Hex(0xfff4dc));
  GameObject* mark =
      AddMeshObject("Shape Mark", BuildOreMarkModel(shape), std::move(ink), {0.f, kMarkLift, 0.f}, piece);
  auto* renderer = mark->GetComponent<MeshRenderer>();
  renderer->castShadows = false;
  mark->AddComponent<OreMark>()->lift = kMarkLift;
  mark->SetActive(false);
  return renderer;
}

void AddOre(GameObject& object, int shape, OreMarkShape markShape) {
  const CatalogueEntry* entry = object.GetComponent<CatalogueEntry>();
  const Color color = entry ? entry->color : Color::Hex(0x888888);
  object.SetLayer(kOreLayer);
  std::shared_ptr<Mesh> mesh = BuildOreLumpModel(shape);
  object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto metal = Material::Create(ShaderKind::ToonMetal);
  metal->SetColor(color);
  metal->SetInt("_IsOreColor", 1);
  object.AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(metal));
  object.AddComponent<SphereCollider>()->SetRadius(kOreLumpRadius);
  object.AddComponent<Rigidbody>();  // 1 kg: the tip-out impulse scatters pieces over the board, not off it
  auto* ore = object.AddComponent<Ore>();
  ore->shineEffect = AddShine(object.transform());
  ore->shapeMark = AddShapeMark(object.transform(), markShape, color);
}

}  // namespace

void BuildOreTemplates(ResourceManager& resources) {
  for (ItemData* item : resources.itemList_ore.AllItemDatas())
    AddOre(*item->gameObject(), item->uniqueIndex, OreMarkShapeFor(item->uniqueIndex, false));
  if (GameObject* wrong = resources.wrongOreTemplate.Get())
    AddOre(*wrong, kWrongOreShape, OreMarkShapeFor(kWrongOreShape, true));
}

Result<void> BuildOres(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  BuildOreTemplates(*resources);
  return {};
}

}  // namespace hs::content
