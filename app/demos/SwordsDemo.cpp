/*
 * Lays the sword models out for viewing, built straight from the model builders instead of from a
 * baked set. The sheet reads names, colours and pairings from the catalogue and places blades in
 * rows with the handles beneath, while the mold view needs just an index and no catalogue. Both
 * builders fill a scene owned by the caller and report failure as a result, which a shared runner
 * turns into a message and an exit code.
 */
#include "app/demos/SwordsDemo.h"

#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "app/demos/DemoStudio.h"
#include "content/common/SceneBuild.h"
#include "content/items/CatalogueLoader.h"
#include "content/model/SwordModels.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace hs {
namespace {

// The blade's handle point, where a fitted handle's frame sits (see SwordModels.h).
constexpr Vector3 kHandlePointPosition{-2.3993f, 0.f, 0.f};
constexpr Vector3 kHandlePointEuler{90.f, 90.f, 0.f};

// A new material is made on each call, so colouring one item leaves the others alone.
std::shared_ptr<Material> Metal(const Color& c) {
  auto m = Material::Create(ShaderKind::ToonMetal);
  m->SetColor(c);
  return m;
}

std::shared_ptr<Material> Toon(const Color& c) {
  auto m = Material::Create(ShaderKind::Toon);
  m->SetColor("_MainColor", c);
  return m;
}

// Returns null when the handle has no model; the callers turn that into an error naming the
// handle. With a null parent the handle is placed in world space by the caller.
GameObject* AddHandle(const CatalogueItem& item, Transform* parent) {
  Result<std::shared_ptr<Mesh>> mesh = content::BuildHandleModel(item.uniqueIndex);
  if (!mesh) return nullptr;
  GameObject* handle = content::AddMeshObject(item.name.c_str(), *mesh, nullptr, {0, 0, 0}, parent);
  // Grip in the handle's colour, guard and pommel in its accent metal.
  handle->GetComponent<MeshRenderer>()->SetSharedMaterials(
      {Toon(item.color), Metal(item.accentColor), Metal(item.accentColor)});
  return handle;
}

// The result points into the given vector, so it is good for as long as that vector lives and is
// not changed. Null means that no item has the index.
const CatalogueItem* FindItem(const std::vector<CatalogueItem>& items, int uniqueIndex) {
  for (const CatalogueItem& item : items)
    if (item.uniqueIndex == uniqueIndex) return &item;
  return nullptr;
}

}  // namespace

Result<void> BuildSwordsDemo(Scene& scene, const std::filesystem::path& contentDir) {
  Result<CatalogueData> catalogue = LoadCatalogue(contentDir / "data" / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  AddDemoStudio(scene, {{0.f, -1.2f, -26.f}, {0.f, -1.2f, 0.f}, 38.f, {0.6f, -0.55f, 0.55f}});
  content::AddMeshObject("Backdrop", MeshPrimitives::Cube({30.f, 30.f, 0.4f}),
                         content::ToonMaterial(0x4b362b), {0.f, 0.f, 1.2f});

  // Blades stand tip up, flat face to the camera: blade +x up, +y toward the camera.
  const Quaternion upright = LookRotation({-1.f, 0.f, 0.f}, {0.f, 0.f, -1.f});
  // Positions are centred per row. The first row counts as full and the second takes what is left,
  // so the layout fits 7 to 14 sets. With 12 sets the first row has columns 0 to 6 at x = -5.25 to
  // 5.25 and y = 3.8, and the second has 5 at x = -3.5 to 3.5 and y = 3.8 - 7.4 = -3.6.
  const int perRow = 7;
  for (size_t i = 0; i < catalogue->swordSets.size(); ++i) {
    const CatalogueItem& set = catalogue->swordSets[i];
    Result<content::SwordModel> model = content::BuildSwordModel(set.uniqueIndex);
    if (!model) return Error{model.error()};
    const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
    const int inRow = row == 0 ? perRow : static_cast<int>(catalogue->swordSets.size()) - perRow;
    GameObject* root = NewGameObject(set.name.c_str(), nullptr);
    root->transform()->SetPosition({(column - (inRow - 1) * 0.5f) * 1.75f, 3.8f - row * 7.4f, 0.f});
    root->transform()->SetRotation(upright);
    auto bladeMaterial = Metal(set.color);
    content::AddMeshObject("blade", model->blade, bladeMaterial, {0, 0, 0}, root->transform());
    // The point hangs under the turned root, whose local x runs up in the world, so its local x of
    // -2.3993 is a drop: in the first row it sits at y = 3.8 - 2.3993 = 1.4007. A handle parented
    // to it needs no placing of its own.
    GameObject* point = NewGameObject("bladeHandlePoint", root->transform());
    point->transform()->SetLocalPosition(kHandlePointPosition);
    point->transform()->SetLocalEulerAngles(kHandlePointEuler);
    // A pairing that matches no catalogue handle leaves the blade bare, while a handle that is
    // found but has no model fails the build.
    if (const CatalogueItem* handle = FindItem(catalogue->bladeHandles, set.pairedHandle))
      if (!AddHandle(*handle, point->transform())) return Error{"no model for handle " + handle->name};
  }
  for (size_t i = 0; i < catalogue->bladeHandles.size(); ++i) {
    GameObject* handle = AddHandle(catalogue->bladeHandles[i], nullptr);
    if (!handle) return Error{"no model for handle " + catalogue->bladeHandles[i].name};
    // The 3.5 centres a row of eight: index 0 lands at x = -5.425 and index 7 at 5.425. Another
    // number of handles would need another centre.
    handle->transform()->SetPosition({(static_cast<float>(i) - 3.5f) * 1.55f, -8.2f, 0.f});
  }
  return {};
}

// The index goes to the model builder unchecked by this function, and an error from there comes
// back before anything is added to the scene.
Result<void> BuildMoldDemo(Scene& scene, int swordSetIndex) {
  Result<content::SwordModel> model = content::BuildSwordModel(swordSetIndex);
  if (!model) return Error{model.error()};
  AddDemoStudio(scene, {{0.f, 6.2f, -4.6f}, {0.f, 0.f, -0.6f}, 45.f, {0.6f, -0.55f, 0.55f}});
  content::AddMeshObject("Bench", MeshPrimitives::Cube({14.f, 0.4f, 10.f}), content::ToonMaterial(0x6a452e),
                         {0.f, -0.7f, 1.f});
  GameObject* mold = content::AddMeshObject("mold", model->mold, nullptr, {0.f, 0.f, 0.f});
  // Inside first, outside second: the cavity's dark fired clay and the block's stone.
  mold->GetComponent<MeshRenderer>()->SetSharedMaterials(
      {content::ToonMaterial(0x3a3431), content::ToonMaterial(0x8a7f74)});
  // The part is a separate object with its own offset and tilt, so it can be moved without
  // touching the mold.
  GameObject* part = content::AddMeshObject("cutting part", model->cuttingPart,
                                            content::ToonMaterial(0xb8ab9c), {0.2f, 0.5f, -2.2f});
  part->transform()->SetEulerAngles({-10.f, 0.f, 0.f});
  return {};
}

namespace {

// The scene is already built when this runs, since `built` is the finished result of the build
// call in the argument list. The scene belongs to the caller and has to live until this returns.
int RunSheet(const Options& options, Result<void> built, Scene& scene) {
  if (!built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  if (!options.headless) return RunWindowed(scene, options);
  const int frames = options.frames.value_or(3);
  scene.System<RenderSystem>().SetRecordHeadlessPasses(true);  // the draw count below needs them
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  // The cast gives the argument the exact type that %llu expects, whatever type the counter has.
  std::printf(
      "sword models: %d frames headless, %llu mesh draws\n", frames,
      static_cast<unsigned long long>(scene.System<RenderSystem>().headlessBackend().counters().meshDraws));
  return 0;
}

int RunSwordsDemo(const Options& options) {
  Scene scene;
  return RunSheet(options, BuildSwordsDemo(scene, options.contentDir), scene);
}

// The mold shown belongs to the same index that the single sword set demo uses, so the two can be
// compared.
int RunMoldDemo(const Options& options) {
  Scene scene;
  return RunSheet(options, BuildMoldDemo(scene, 6), scene);
}

const DemoRegistration kSwordsDemo("swords", &RunSwordsDemo);
const DemoRegistration kMoldDemo("mold", &RunMoldDemo);

}  // namespace
}  // namespace hs
