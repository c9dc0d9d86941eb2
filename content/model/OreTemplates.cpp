#include "content/model/OreTemplates.h"

#include "content/flow/GameLayers.h"
#include "content/model/OreModels.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/Ore.h"

namespace hs::content {
namespace {

// The wrong ore's lump differs from every catalogue ore's.
constexpr int kWrongOreShape = 1000;

void AddOre(GameObject& object, int shape) {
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
  object.AddComponent<Ore>();
}

}  // namespace

void BuildOreTemplates(ResourceManager& resources) {
  for (ItemData* item : resources.itemList_ore.AllItemDatas()) AddOre(*item->gameObject(), item->uniqueIndex);
  if (GameObject* wrong = resources.wrongOreTemplate.Get()) AddOre(*wrong, kWrongOreShape);
}

Result<void> BuildOres(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  BuildOreTemplates(*resources);
  return {};
}

}  // namespace hs::content
