#include "content/ui/PreviewStudio.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPreparations.h"
#include "game/common/LayerManager.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs::content {
namespace {

constexpr Color kBackdrop = Color::Hex(0x4a3026);

Transform* Spawn(const char* name, Transform* parent, Vector3 localPosition, Vector3 euler = Vector3(0.f)) {
  Transform* tr = NewGameObject(name, parent)->transform();
  tr->SetLocalPosition(localPosition);
  tr->SetLocalEulerAngles(euler);
  return tr;
}

// A camera a little way back along -z from `target`, framing `height` units of it.
Camera* PreviewCameraAt(const char* name, Transform* parent, Vector3 target, float height, int width,
                        int pixels, LayerMask previewLayer) {
  GameObject* object = NewGameObject(name, parent);
  auto* camera = object->AddComponent<Camera>();
  object->AddComponent<PreviewCamera>();
  camera->fieldOfView = 30.f;
  camera->nearClipPlane = 1.f;
  camera->farClipPlane = 40.f;
  camera->cullingMask = previewLayer;
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = kBackdrop;
  camera->targetTexture = Texture::CreateRenderTarget(width, pixels, name);
  const float distance = height * 0.5f / std::tan(glm::radians(camera->fieldOfView * 0.5f));
  object->transform()->SetLocalPosition(target - Vector3(0.f, 0.f, distance));
  return camera;
}

}  // namespace

Result<void> BuildPreviews(GameBuild& build) {
  GameObject* studio = build.scene.CreateGameObject("Preview Studio");
  studio->transform()->SetPosition(kPreviewStudioPosition);
  Transform* s = studio->transform();
  auto* manager = build.scene.CreateGameObject("PreviewCameraManager", build.managers)
                      ->AddComponent<PreviewCameraManager>();
  const LayerManager* layers = build.scene.FindObjectOfType<LayerManager>();
  const LayerMask previewLayer = layers ? layers->previewObjLayerMask : kAllLayers;

  // Three sets of spawn points a room apart, so no camera sees another's items. Blades stand tip up
  // with their flat side to the camera; the mission's sword leans like one laid on the counter.
  const Vector3 afterPopUp(0.f, 0.f, 0.f), mission(40.f, 0.f, 0.f), comparison(80.f, 0.f, 0.f);
  manager->spawnTr_blade = Spawn("Spawn : Blade", s, afterPopUp + Vector3(0.f, 0.1f, 0.f));
  manager->spawnTr_sword = Spawn("Spawn : Sword", s, afterPopUp + Vector3(0.f, 0.7f, 0.f));
  manager->spawnTr_coin = Spawn("Spawn : Coin", s, afterPopUp, {90.f, 0.f, 0.f});
  manager->spawnTr_missionPopUp =
      Spawn("Spawn : Mission", s, mission + Vector3(0.f, 0.5f, 0.f), {0.f, 0.f, -38.f});
  // The comparison lays its swords on Euler (0, 0, 90); turning the spawn points a quarter about y
  // shows their flat sides.
  manager->spawnTr_swordComparison_playerMade =
      Spawn("Spawn : Made", s, comparison + Vector3(-1.9f, 0.6f, 0.f), {0.f, 90.f, 0.f});
  manager->spawnTr_swordComparison_missionAsked =
      Spawn("Spawn : Asked", s, comparison + Vector3(1.9f, 0.6f, 0.f), {0.f, 90.f, 0.f});

  manager->previewCamera_afterPopUp =
      PreviewCameraAt("Preview Camera : AfterPopUp", s, afterPopUp, 6.2f, 448, 448, previewLayer);
  manager->previewCamera_missionPopUp =
      PreviewCameraAt("Preview Camera : Mission", s, mission, 6.6f, 480, 480, previewLayer);
  manager->previewCamera_swordComparison =
      PreviewCameraAt("Preview Camera : Comparison", s, comparison, 7.4f, 640, 448, previewLayer);

  // Their targets are made during a fade, before the first pop-up or mission shows one.
  std::vector<RenderPreparation> targets;
  for (Camera* camera : {manager->previewCamera_afterPopUp.Get(), manager->previewCamera_missionPopUp.Get(),
                         manager->previewCamera_swordComparison.Get()})
    targets.push_back({.texture = camera->targetTexture});
  build.renderPreparations->Add([targets] { return targets; });

  // The main camera leaves the preview layer to these.
  for (Camera* camera : build.scene.FindObjectsOfType<Camera>())
    if (!camera->GetComponent<PreviewCamera>()) camera->cullingMask &= ~previewLayer;

  return {};
}

}  // namespace hs::content
