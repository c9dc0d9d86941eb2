#pragma once
// A scene with what the sword model reaches for: the catalogue's materials on a ResourceManager,
// the layer registry, and sword-set templates whose pieces are plain boxes.

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/SwordSet.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

class ModelTest : public SceneFixture {
 protected:
  static constexpr int kCuttingPartLayer = 17;
  static constexpr int kMoldLayer = 13;
  // The cutting part: 0.4 long, 0.1 thick, 0.2 wide, at the sword set's origin.
  static constexpr Vector3 kPartSize{0.4f, 0.1f, 0.2f};

  ModelTest() {
    GameObject* managers = scene.CreateGameObject("Managers");
    resources =
        scene.CreateGameObject("ResourceManager", managers->transform())->AddComponent<ResourceManager>();
    resources->mat_swordAnswer = Material::Create(ShaderKind::Unlit, "answer");
    resources->mat_swordInside = Material::Create(ShaderKind::ToonMetal, "inside");
    resources->mat_swordOutside = Material::Create(ShaderKind::Toon, "outside");
    layers = scene.CreateGameObject("LayerManager", managers->transform())->AddComponent<LayerManager>();
    layers->bladeCuttingPartLayerMask = LayerBit(kCuttingPartLayer);
    layers->bladeMoldLayerMask = LayerBit(kMoldLayer);
    models = scene.CreateGameObject("Models");
    models->SetActive(false);
  }

  GameObject* Model(const char* name, std::shared_ptr<Mesh> mesh) {
    GameObject* o = scene.CreateGameObject(name, models->transform());
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::ToonMetal));
    return o;
  }

  // An active sword set of `grade` over box models, not yet baked.
  SwordSet* MakeSwordSet(ItemGrade grade = ItemGrade::Normal) {
    GameObject* o = scene.CreateGameObject("sword set");
    auto* item = o->AddComponent<ItemData>();
    item->itemGrade = grade;
    item->uniqueIndex = 4;
    auto* swordSet = o->AddComponent<SwordSet>();
    swordSet->bladeFBX = Model("blade", MeshPrimitives::Cube(kPartSize));
    swordSet->bladeMoldFBX = Model("mold", MeshPrimitives::Cube({1.f, 0.3f, 0.6f}));
    swordSet->bladeCuttingPartFBX = Model("cutting part", MeshPrimitives::Cube(kPartSize));
    swordSet->raycastRollCount = 70;
    return swordSet;
  }

  ResourceManager* resources = nullptr;
  LayerManager* layers = nullptr;
  GameObject* models = nullptr;
};

}  // namespace hs::testing
