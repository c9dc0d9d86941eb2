/*
 * Puts a camera, one directional look and ambient colours into a scene, taking the pose, field of
 * view and light direction from the caller and fixing the colours itself.
 */
#include "app/demos/DemoStudio.h"

#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace hs {

Camera* AddDemoStudio(Scene& scene, const DemoStudio& studio) {
  GameObject* camObject = scene.CreateGameObject("Main Camera");
  camObject->transform()->SetPosition(studio.cameraPosition);
  // Aiming comes after placing, since the rotation depends on where the camera stands.
  camObject->transform()->LookAt(studio.lookAt);
  auto* camera = camObject->AddComponent<Camera>();
  camera->fieldOfView = studio.fieldOfView;
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = Color::Hex(0x3b2a22);
  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation(studio.lightDirection));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Hex(0xffd2a0);
  light->intensity = 1.05f;
  // Ambient light belongs to the scene's render system, so it affects more than this camera.
  auto& render = scene.System<RenderSystem>();
  render.ambientSky = Color::Hex(0x6e5246);
  render.ambientGround = Color::Hex(0x2c1a12);
  return camera;
}

}  // namespace hs
