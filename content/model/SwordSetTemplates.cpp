#include "content/model/SwordSetTemplates.h"

#include <cmath>
#include <string>

#include "content/model/BladeDesigns.h"
#include "content/model/SwordModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeAura.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/BladeHandle.h"
#include "game/model/SwordSet.h"

namespace hs::content {
namespace {

// The answer line sits this far above the mold's top face, so it reads as drawn on it.
constexpr float kAnswerLineLift = 0.012f;
constexpr float kAnswerLineWidth = 0.07f;

std::shared_ptr<Material> Metal(const Color& color, bool oreColored) {
  auto mat = Material::Create(ShaderKind::ToonMetal);
  mat->SetColor(color);
  mat->SetInt("_IsOreColor", oreColored ? 1 : 0);
  return mat;
}

std::shared_ptr<Material> Toon(uint32_t hex) {
  auto mat = Material::Create(ShaderKind::Toon);
  mat->SetColor("_MainColor", Color::Hex(hex));
  return mat;
}

GameObject* ModelTemplate(const std::string& name, std::shared_ptr<Mesh> mesh, Transform* parent,
                          std::vector<std::shared_ptr<Material>> materials) {
  GameObject* o = NewGameObject(name, parent);
  o->SetActive(false);
  o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
  return o;
}

// One step of the tracer moves at most its circle radius along the outline, so a lap of the blade's
// outline takes its length over the radius; a few steps fewer keep the walk from passing its start,
// and the polyline's loop closes the rest.
int StepsForOneLap(const BladeDesign& design, float stepRadius) {
  float length = 0.f;
  const auto& outline = design.outline;
  for (size_t i = 0; i < outline.size(); ++i)
    length += glm::length(outline[(i + 1) % outline.size()] - outline[i]);
  return static_cast<int>(std::floor(length / stepRadius)) - 3;
}

// The sword set's content; its models come with AddSwordModels.
Result<void> AddSwordSet(ItemData& item) {
  const CatalogueEntry* entry = item.GetComponent<CatalogueEntry>();
  const std::optional<BladeDesign> design = FindBladeDesign(item.uniqueIndex);
  if (!design || !entry)
    return Error{"sword set " + std::to_string(item.uniqueIndex) + ": " +
                 (design ? "no catalogue entry" : "no blade design")};
  auto* swordSet = item.gameObject()->AddComponent<SwordSet>();
  swordSet->pairedOreUniqueIndex = entry->pairedOreUniqueIndex;
  swordSet->pairedBladeHandleUniqueIndex = entry->pairedBladeHandleUniqueIndex;
  swordSet->swordSetNameForUser = entry->displayName;
  swordSet->nationName = entry->nationName;
  // The traced points lie at the cutting part's middle height, y = 0, and its top face at
  // halfThickness: the line object lifts them onto that face.
  swordSet->answerLineRendHeight = design->halfThickness + kAnswerLineLift;
  swordSet->lineWidth = kAnswerLineWidth;
  swordSet->raycastRollCount = StepsForOneLap(*design, 0.02f);
  return {};
}

// The handle's mesh and renderer, coloured from its catalogue entry.
Result<void> AddHandleModel(BladeHandle& handle) {
  const ItemData* item = handle.GetComponent<ItemData>();
  const CatalogueEntry* entry = handle.GetComponent<CatalogueEntry>();
  const int uniqueIndex = item ? item->uniqueIndex : -1;
  Result<std::shared_ptr<Mesh>> mesh = BuildHandleModel(uniqueIndex);
  if (!mesh || !entry)
    return Error{"handle " + std::to_string(uniqueIndex) + ": " +
                 (mesh ? "no catalogue entry" : mesh.error())};
  GameObject* o = handle.gameObject();
  o->AddComponent<MeshFilter>()->SetSharedMesh(*mesh);
  auto grip = Material::Create(ShaderKind::Toon);
  grip->SetColor("_MainColor", entry->color);
  o->AddComponent<MeshRenderer>()->SetSharedMaterials(
      {grip, Metal(entry->accentColor, false), Metal(entry->accentColor, false)});
  handle.BakeBladeHandle();
  return {};
}

Result<void> AddHandle(ItemData& item, SwordModels models) {
  if (!item.GetComponent<CatalogueEntry>() || !HasHandleModel(item.uniqueIndex))
    return Error{"handle " + std::to_string(item.uniqueIndex) + ": " +
                 (HasHandleModel(item.uniqueIndex) ? "no catalogue entry" : "no handle model")};
  auto* handle = item.gameObject()->AddComponent<BladeHandle>();
  if (models == SwordModels::BuildNow) return AddHandleModel(*handle);
  // Its index and entry were checked above, and the model is built from code alone.
  handle->DeferModel([](BladeHandle& h) {
    if (Result<void> built = AddHandleModel(h); !built) Log::Error(built.error());
  });
  return {};
}

// Small rough lumps of slag-dark metal; the pouring step colours them like the blade.
void AddDirtyObjectTemplates(ResourceManager& resources, Transform* parent) {
  const struct {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  } lumps[] = {{"dirt lump round", MeshPrimitives::Sphere(0.035f, 6, 4)},
               {"dirt lump flat", MeshPrimitives::Cube({0.07f, 0.025f, 0.05f})},
               {"dirt lump chip", MeshPrimitives::Sphere(0.028f, 5, 3)}};
  for (const auto& lump : lumps) {
    GameObject* o = ModelTemplate(lump.name, lump.mesh, parent, {Metal(Color::Hex(0x6a625c), false)});
    o->AddComponent<BoxCollider>()->SetSize(lump.mesh->bounds().size());
    o->AddComponent<Rigidbody>()->SetEnabled(false);  // switched on when the grinder knocks it off
    o->AddComponent<BladeDirtyObject>();
    resources.dirtyObjectTemplateList.push_back(o);
  }
}

ParticleSystem* AuraSystem(const char* name, Transform* parent) {
  GameObject* o = NewGameObject(name, parent);
  auto* system = o->AddComponent<ParticleSystem>();
  system->SetSharedMaterial(Material::Create(ShaderKind::ParticleAdditive));
  system->castShadows = false;
  system->main.playOnAwake = false;
  system->main.loop = true;
  system->main.simulationSpace = ParticleSpace::World;
  return system;
}

// Sparks rising off the blade's whole surface, a soft haze around it, and a trail of particles and
// a ribbon behind the swing. BladeAura gives each the blade's mesh as its shape.
void AddBladeAuraTemplate(ResourceManager& resources, Transform* parent) {
  GameObject* root = NewGameObject("blade aura", parent);
  root->SetActive(false);
  auto* aura = root->AddComponent<BladeAura>();

  ParticleSystem* sparks = AuraSystem("aura sparks", root->transform());
  sparks->emission.rateOverTime = 90.f;
  sparks->main.startLifetime = {0.5f, 1.1f};
  sparks->main.startSpeed = {0.15f, 0.45f};
  sparks->main.startSize = {0.04f, 0.09f};
  sparks->main.gravityModifier = -0.04f;
  sparks->endSizeMultiplier = 0.2f;
  ParticleSystem* haze = AuraSystem("aura haze", root->transform());
  haze->emission.rateOverTime = 40.f;
  haze->main.startLifetime = {0.8f, 1.4f};
  haze->main.startSpeed = {0.02f, 0.08f};
  haze->main.startSize = {0.25f, 0.45f};
  haze->endColorMultiplier = Color(1, 1, 1, 0);
  aura->bladeAuraParticles = {sparks, haze};

  ParticleSystem* trail = AuraSystem("aura trail", root->transform());
  trail->emission.rateOverTime = 70.f;
  trail->main.startLifetime = {0.25f, 0.45f};
  trail->main.startSpeed = 0.f;
  trail->main.startSize = {0.05f, 0.1f};
  auto* ribbon = trail->gameObject()->AddComponent<TrailRenderer>();
  ribbon->time = 0.25f;
  ribbon->startWidth = 0.35f;
  ribbon->endWidth = 0.f;
  ribbon->endColor = Color(1, 1, 1, 0);
  ribbon->emitting = false;
  ribbon->castShadows = false;
  ribbon->SetSharedMaterial(Material::Create(ShaderKind::ParticleAdditive));
  aura->trailParticle = trail;
  resources.bladeAuraTemplate = root;
}

}  // namespace

Result<void> AddSwordModels(SwordSet& swordSet, Transform* modelsParent) {
  const CatalogueEntry* entry = swordSet.GetComponent<CatalogueEntry>();
  const ItemData* item = swordSet.GetComponent<ItemData>();
  const int uniqueIndex = item ? item->uniqueIndex : -1;
  Result<SwordModel> model = BuildSwordModel(uniqueIndex);
  if (!model || !entry)
    return Error{"sword set " + std::to_string(uniqueIndex) + ": " +
                 (model ? std::string("no catalogue entry") : model.error())};
  const std::string stem = "SwordSet_" + std::to_string(uniqueIndex) + " ";
  swordSet.bladeFBX = ModelTemplate(stem + "blade", model->blade, modelsParent, {Metal(entry->color, true)});
  // The bake gives the mold and the cutting part their materials.
  swordSet.bladeMoldFBX = ModelTemplate(stem + "mold", model->mold, modelsParent, {});
  swordSet.bladeCuttingPartFBX = ModelTemplate(stem + "cutting part", model->cuttingPart, modelsParent, {});
  return {};
}

Result<Transform*> BuildSwordSetTemplates(ResourceManager& resources, Transform* templatesParent,
                                          SwordModels models) {
  resources.mat_swordInside = Toon(0x3b2a22);   // sooty cavity walls
  resources.mat_swordOutside = Toon(0xa88464);  // fired clay
  resources.mat_swordAnswer = Material::Create(ShaderKind::Unlit, "answer line");
  resources.mat_swordAnswer->SetColor(Color::Hex(0xffe27a));

  GameObject* modelsParent = NewGameObject("Sword models", templatesParent);
  modelsParent->SetActive(false);
  for (ItemData* item : resources.itemList_swordSet.AllItemDatas()) {
    if (Result<void> added = AddSwordSet(*item); !added) return Error{added.error()};
    if (models == SwordModels::BuildNow)
      if (Result<void> built = AddSwordModels(*item->GetComponent<SwordSet>(), modelsParent->transform());
          !built)
        return Error{built.error()};
  }
  for (ItemData* item : resources.itemList_bladeHandle.AllItemDatas())
    if (Result<void> added = AddHandle(*item, models); !added) return Error{added.error()};
  AddDirtyObjectTemplates(resources, modelsParent->transform());
  AddBladeAuraTemplate(resources, modelsParent->transform());
  return modelsParent->transform();
}

}  // namespace hs::content
