/*
 * Renders one square PNG for each catalogue item through an offscreen camera and lists the files
 * in a manifest. BakeItemPictures fills a private scene with the catalogue and its model
 * templates, then sends the items one at a time through the same camera, light and render target.
 * For each item, BuildSubject poses copies of the models, FrameSubject fits the camera to their
 * bounds, one scene step draws them, and Downsample shrinks the pixels read back. The first
 * failure ends the bake with an error, and the manifest is written only after every picture is
 * saved.
 */
#include "content/model/ItemPictureBake.h"

#include <cmath>

#include "content/items/CatalogueLoader.h"
#include "content/model/ItemPictures.h"
#include "content/model/OreTemplates.h"
#include "content/model/PictureManifest.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/SwordSet.h"

namespace hs::content {
namespace {

// Rendered at twice the stored size and averaged down, for smooth edges without multisampling.
constexpr int kSupersample = 2;
constexpr int kRenderSize = kItemPictureSize * kSupersample;
constexpr float kFieldOfView = 24.f;
constexpr float kMargin = 1.1f;  // the subject's larger half-extent, over half the frame

// Blades and handles lie diagonally, tip or guard to the upper right, broad face to the camera; the
// blade rolls a little about its length so its bevel catches the light.
const Quaternion kBladePose =
    LookRotation(glm::normalize(Vector3(-1.f, 1.f, 0.f)), {0.f, 0.f, -1.f}) * Euler(-28.f, 0.f, 0.f);
// A handle's length runs along y with the guard at the top, so -45 degrees about z carries +y to
// about (0.71, 0.71), the upper right.
const Vector3 kHandleEuler{0.f, 0.f, -45.f};
const Vector3 kOreEuler{-25.f, 35.f, 10.f};

// The scene owns the camera, so this struct must not be used after the scene is gone. The target
// is kept here because the bake reads its pixels back after each step.
struct PictureStage {
  Camera* camera = nullptr;
  std::shared_ptr<Texture> target;
};

PictureStage BuildStage(Scene& scene) {
  PictureStage stage;
  GameObject* camObject = scene.CreateGameObject("Picture Camera");
  stage.camera = camObject->AddComponent<Camera>();
  stage.camera->fieldOfView = kFieldOfView;
  stage.camera->clearFlags = CameraClearFlags::SolidColor;
  // Zero alpha matters more than the black: Downsample takes alpha as coverage, so pixels the
  // subject leaves bare add nothing to the colour.
  stage.camera->backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
  stage.target = Texture::CreateRenderTarget(kRenderSize, kRenderSize, "item picture");
  stage.camera->targetTexture = stage.target;
  // The forge room's warm key light from the upper left, and a warm ambient that keeps the
  // shadowed side readable at button size.
  GameObject* sun = scene.CreateGameObject("Light");
  // The direction points right, down and along +z, away from the camera, so the light falls on the
  // side the camera sees.
  sun->transform()->SetRotation(LookRotation({0.55f, -0.6f, 0.6f}));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Hex(0xffd9ae);
  light->intensity = 1.1f;
  auto& render = scene.System<RenderSystem>();
  render.ambientSky = Color::Hex(0x8c6c5a);
  render.ambientGround = Color::Hex(0x3a261c);
  return stage;
}

// A plain object drawing what the template draws: its mesh and shared materials.
GameObject* CopyModel(const GameObject* model, Transform* parent) {
  // A null model, or one lacking a mesh filter or renderer, gives null, which BuildSubject turns
  // into an error naming the picture. The template's own transform is not copied, so the caller
  // sets the pose.
  const MeshFilter* filter = model ? model->GetComponent<MeshFilter>() : nullptr;
  const MeshRenderer* renderer = model ? model->GetComponent<MeshRenderer>() : nullptr;
  if (!filter || !renderer) return nullptr;
  GameObject* copy = NewGameObject(model->name(), parent);
  copy->AddComponent<MeshFilter>()->SetSharedMesh(filter->sharedMesh());
  copy->AddComponent<MeshRenderer>()->SetSharedMaterials(renderer->sharedMaterials());
  return copy;
}

// Builds the posed subject under root and returns its top object. That object always carries a
// renderer of its own, which DrawnBounds relies on.
Result<GameObject*> BuildSubject(const ItemData& item, const ResourceManager& resources, Transform* root) {
  const std::string name = ItemPictureFileName(item);
  switch (item.itemType) {
    case ItemType::SwordSet: {
      const SwordSet* swordSet = item.GetComponent<SwordSet>();
      GameObject* blade = CopyModel(swordSet ? swordSet->bladeFBX.Get() : nullptr, root);
      if (!blade) return Error{name + ": the sword set has no blade model"};
      blade->transform()->SetRotation(kBladePose);
      const ItemData* handleItem = resources.PairedBladeHandle(item);
      // The handle hangs from a point under the blade, placed by the constants in Blade, so it
      // follows the blade's pose and needs no rotation here.
      GameObject* point = NewGameObject("handle point", blade->transform());
      point->transform()->SetLocalPosition(Blade::kHandlePointLocalPosition);
      point->transform()->SetLocalEulerAngles(Blade::kHandlePointLocalEuler);
      if (!CopyModel(handleItem ? handleItem->gameObject() : nullptr, point->transform()))
        return Error{name + ": the sword set's paired handle has no model"};
      return blade;
    }
    case ItemType::BladeHandle:
    case ItemType::Ore: {
      GameObject* model = CopyModel(item.gameObject(), root);
      if (!model) return Error{name + ": the item has no model"};
      model->transform()->SetEulerAngles(item.itemType == ItemType::Ore ? kOreEuler : kHandleEuler);
      return model;
    }
    // Coins get no baked picture and would end in the error below; LoadItemPictures gives the coin
    // item a sprite from the shared atlas instead.
    case ItemType::Coin: break;
  }
  return Error{name + ": no picture for this kind of item"};
}

// World bounds of the subject and its children, so a blade is framed together with its handle.
// Needs at least one renderer, since front() on an empty list is undefined.
Bounds DrawnBounds(const GameObject& subject) {
  std::vector<MeshRenderer*> renderers = subject.GetComponentsInChildren<MeshRenderer>();
  Bounds all = renderers.front()->bounds();
  for (const MeshRenderer* r : renderers) all.Encapsulate(r->bounds());
  return all;
}

// Call this after the subject is posed, since the bounds are world-aligned. Adding extents.z makes
// the margin hold at the front of the box, where perspective draws things largest. With extents
// (1, 0.5, 0.2), halfSize is 1.1 and distance about 5.18 + 0.2 = 5.38, which puts the clip planes
// near 4.58 and 7.18.
void FrameSubject(Camera& camera, const Bounds& bounds) {
  const float halfSize = std::max(bounds.extents.x, bounds.extents.y) * kMargin;
  const float distance = halfSize / std::tan(glm::radians(kFieldOfView) * 0.5f) + bounds.extents.z;
  camera.transform()->SetPosition(bounds.center - Vector3(0.f, 0.f, distance));
  camera.transform()->SetRotation(kIdentityRotation);
  camera.nearClipPlane = std::max(0.01f, distance - bounds.extents.z * 4.f);
  camera.farClipPlane = distance + bounds.extents.z * 4.f + 1.f;
}

// Averages each block of kSupersample² pixels, weighting colour by coverage so that edges against
// the transparent background keep their colour instead of darkening.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& big) {
  std::vector<uint8_t> out(static_cast<size_t>(kItemPictureSize) * kItemPictureSize * 4);
  for (int y = 0; y < kItemPictureSize; ++y)
    for (int x = 0; x < kItemPictureSize; ++x) {
      float rgb[3] = {0.f, 0.f, 0.f}, alpha = 0.f;
      for (int dy = 0; dy < kSupersample; ++dy)
        for (int dx = 0; dx < kSupersample; ++dx) {
          const size_t i =
              (static_cast<size_t>(y * kSupersample + dy) * kRenderSize + (x * kSupersample + dx)) * 4;
          // Coverage from 0 to 1. If one pixel of four is opaque with red 200 and the rest are
          // clear, the sums are 200 and 1, so the red stays 200 and the stored alpha is 0.25 *
          // 255, rounded to 64.
          const float a = big[i + 3] / 255.f;
          for (int c = 0; c < 3; ++c) rgb[c] += big[i + static_cast<size_t>(c)] * a;
          alpha += a;
        }
      const size_t o = (static_cast<size_t>(y) * kItemPictureSize + x) * 4;
      // Dividing by the summed coverage undoes the weighting. A block with no coverage would
      // divide by zero, so it becomes white with zero alpha.
      for (int c = 0; c < 3; ++c)
        out[o + static_cast<size_t>(c)] =
            alpha > 0.f ? static_cast<uint8_t>(std::lround(std::min(255.f, rgb[c] / alpha))) : 255;
      out[o + 3] = static_cast<uint8_t>(std::lround(alpha / (kSupersample * kSupersample) * 255.f));
    }
  return out;
}

}  // namespace

Result<int> BakeItemPictures(const std::filesystem::path& contentDir, RenderBackend& backend) {
  Result<CatalogueData> catalogue = LoadCatalogue(contentDir / "data" / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  Scene scene;
  scene.System<RenderSystem>().SetBackend(&backend);
  GameObject* templates = scene.CreateGameObject("Templates");
  // The templates stay under an inactive object; what the camera draws are the copies CopyModel
  // makes under each item's active root.
  templates->SetActive(false);
  GameObject* holder = scene.CreateGameObject("ResourceManager");
  holder->SetActive(false);
  auto* resources = holder->AddComponent<ResourceManager>();
  BuildCatalogue(*catalogue, *resources, templates->transform());
  // The models must be in place before the loop, as BuildSubject reads them through the resources.
  if (Result<Transform*> built = BuildSwordSetTemplates(*resources, templates->transform()); !built)
    return Error{built.error()};
  BuildOreTemplates(*resources);
  const PictureStage stage = BuildStage(scene);

  const std::filesystem::path dir = contentDir / kItemPicturesDir;
  std::error_code made;
  // A directory that already exists is no error here, so a repeated bake writes into the same
  // place.
  std::filesystem::create_directories(dir, made);
  if (made) return Error{dir.string() + ": " + made.message()};
  std::vector<std::string> files;
  for (const ItemData* item : resources->AllItemDatas()) {
    GameObject* root = scene.CreateGameObject("Subject");
    Result<GameObject*> subject = BuildSubject(*item, *resources, root->transform());
    if (!subject) return Error{subject.error()};
    FrameSubject(*stage.camera, DrawnBounds(**subject));
    // Draws the frame into the stage's target, so it must come after the framing and before
    // ReadPixels.
    scene.Step(1.f / 60.f);
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = backend.ReadPixels(stage.target.get(), width, height);
    // Downsample indexes the buffer as a kRenderSize square, so any other size has to stop here.
    if (width != kRenderSize || height != kRenderSize)
      return Error{"the picture camera rendered " + std::to_string(width) + "x" + std::to_string(height)};
    const std::filesystem::path file = dir / ItemPictureFileName(*item);
    if (!SavePng(file.string(), kItemPictureSize, kItemPictureSize, Downsample(pixels)))
      return Error{file.string() + ": could not be written"};
    // The subject has to go before the next item's step, or both would appear in that picture.
    DestroyImmediate(root);
    files.push_back(ItemPictureFileName(*item));
  }
  // Written last because LoadItemPictures checks each picture against this manifest, which
  // therefore has to describe the finished files.
  if (Result<void> listed = WritePictureManifest(dir, files); !listed) return Error{listed.error()};
  return static_cast<int>(files.size());
}

}  // namespace hs::content
