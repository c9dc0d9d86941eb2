/*
 * Builds a scene around one sword set of the catalogue and shows it in a window, or steps it for a
 * few frames when headless. BuildSwordSetDemo reads its data, fills templates under an inactive
 * root, then instantiates the chosen set and its paired handle from them as live objects. Errors
 * travel back as a Result, and RunSwordSetDemo turns them into a message and exit code 1. The
 * registration at the end ties the demo's name to that runner.
 */
#include "app/demos/SwordSetDemo.h"

#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "app/demos/DemoStudio.h"
#include "content/common/SceneBuild.h"
#include "content/flow/GameLayers.h"
#include "content/items/CatalogueLoader.h"
#include "content/model/SwordSetBake.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeHandle.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

// Used as the index into the catalogue's sword sets, so the catalogue must hold such a set or the
// demo ends with exit code 1.
constexpr int kShownSwordSet = 6;

void SetUpStage(Scene& scene) {
  AddDemoStudio(scene, {{0.2f, 7.6f, -7.4f}, {0.f, 0.2f, -1.1f}, 50.f, {0.5f, -0.7f, 0.5f}});
  content::AddMeshObject("Bench", MeshPrimitives::Cube({16.f, 0.4f, 12.f}), content::ToonMaterial(0x6a452e),
                         {0.f, -0.4f, 1.f});
}

}  // namespace

Result<void> BuildSwordSetDemo(Scene& scene, const std::filesystem::path& contentDir, int swordSetIndex) {
  Result<CatalogueData> catalogue = LoadCatalogue(contentDir / "data" / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  // Both files are read before the first object is created, so a failure in either leaves the
  // scene as it was handed in.
  Result<std::vector<content::BakedSwordSet>> baked =
      content::LoadBakedSwordSets(contentDir / content::kBakedSwordSetsFile);
  if (!baked) return Error{baked.error()};
  GameObject* templates = scene.CreateGameObject("Templates");
  // The templates stay under this inactive parent for the scene's whole life, which is why each
  // copy made from them below is switched on by hand.
  templates->SetActive(false);
  content::SetGameLayers(*scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>());
  auto* resources = scene.CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
  BuildCatalogue(*catalogue, *resources, templates->transform());
  Result<Transform*> models =
      content::BuildSwordSetTemplates(*resources, templates->transform(), content::SwordModels::WhenLoaded);
  if (!models) return Error{models.error()};
  // The bake is moved into the call, so `baked` must not be read after this line.
  if (Result<void> loaded = content::LoadBakedSwordSets(*resources, *models, std::move(*baked)); !loaded)
    return loaded;
  SetUpStage(scene);

  // An index without an item and an item without a SwordSet component end in the same error.
  ItemData* item = resources->itemList_swordSet.GetItemData(swordSetIndex);
  SwordSet* original = item ? item->GetComponent<SwordSet>() : nullptr;
  if (!original) return Error{"no sword set " + std::to_string(swordSetIndex) + " in the catalogue"};
  // The models were built with SwordModels::WhenLoaded, so the template is loaded before it is
  // copied. The paired handle below follows the same order.
  original->EnsureLoaded();
  SwordSet* swordSet = Instantiate(original, nullptr);
  swordSet->gameObject()->SetActive(true);
  swordSet->InitializeSwordSet();

  // The blade lifted out of the mold, hot and glowing, as it looks once the handle is on.
  Blade* blade = swordSet->blade.Get();
  blade->MakeBladeStatus(StepName::HandleMaking);
  blade->transform()->SetLocalPosition({0.4f, 0.9f, -2.3f});
  blade->transform()->SetLocalEulerAngles({-12.f, 0.f, 0.f});
  blade->SetMetalHeatingPerone(0.75f);
  blade->SetMetalGlowPerone(0.6f);
  // A set without a paired handle is no error: the blade is then shown bare.
  if (BladeHandle* pairedHandle = swordSet->PairedBladeHandle()) {
    pairedHandle->EnsureLoaded();
    BladeHandle* handle = Instantiate(pairedHandle, nullptr);
    handle->gameObject()->SetActive(true);
    handle->StartRoutine(
        handle->MoveBladeHandleRoutine(blade->bladeHandlePoint.Get(), Vector3(0.f), kIdentityRotation, 0.f));
    blade->equippedBladeHandle = handle;
  }
  return {};
}

namespace {

int RunSwordSetDemo(const Options& options) {
  Scene scene;
  if (Result<void> built = BuildSwordSetDemo(scene, options.contentDir, kShownSwordSet); !built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  if (!options.headless) return RunWindowed(scene, options);
  const int frames = options.frames.value_or(3);
  // With neither option given this steps 3 frames of 1/60 s, which is 0.05 s of game time. A frame
  // count of 0 steps nothing and still returns 0.
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  std::printf("sword set demo: %d frames headless\n", frames);
  return 0;
}

const DemoRegistration kSwordSetDemo("swordset", &RunSwordSetDemo);

}  // namespace
}  // namespace hs
