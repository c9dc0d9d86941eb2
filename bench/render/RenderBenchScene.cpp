/*
 * Builds the fixed scene that both renderer benchmarks draw, entirely in the constructor. The
 * cameras and light come first, then the grid of props and the particle systems, and last the two
 * helpers that add the drops and the HUD. The drops depend on the main camera already being placed
 * and turned, because their own camera is its child and they copy its rotation. Positions follow
 * from loop indices, so each run lays out the same props, drops and panels.
 */
#include "bench/render/RenderBenchScene.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenMatchedCamera.h"

#include <cmath>

namespace hs {

RenderBenchScene::RenderBenchScene()
    : meshes{MeshPrimitives::Cube(), MeshPrimitives::Sphere(0.5f, 16, 12),
             MeshPrimitives::Cylinder(0.4f, 1.f, 16)} {
  scene.System<RenderSystem>();
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->transform()->SetPosition({0, 12, -18});
  cam->transform()->LookAt({0, 0, 0});
  auto* mainCamera = cam->AddComponent<Camera>();
  mainCamera->clearFlags = CameraClearFlags::SoftBackground;
  // Clears only bit 10, so drops reach this camera through the combine plane alone. Layer 9 is
  // left as it was.
  mainCamera->cullingMask &= ~(1u << kDropLayer);
  GameObject* previewCam = scene.CreateGameObject("Preview");
  previewCam->transform()->SetPosition({0, 0, -4});
  auto* preview = previewCam->AddComponent<Camera>();
  preview->targetTexture = Texture::CreateRenderTarget(kPreviewSize, kPreviewSize);
  preview->cullingMask = 1u << kPreviewLayer;
  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation({0.4f, -0.8f, 0.4f}));
  sun->AddComponent<Light>();

  const std::shared_ptr<Material> materials[] = {Material::Create(ShaderKind::ToonMetal),
                                                 Material::Create(ShaderKind::Toon),
                                                 Material::Create(ShaderKind::ToonMetal)};
  // Shares a shader kind with materials[0] but is its own instance, so the heat value touches only
  // every third prop.
  materials[2]->SetFloat("_HeatingPerone", 0.7f);
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* o = scene.CreateGameObject("prop");
    // Twenty columns 1 apart and ten rows 1.5 apart: i = 0 lands at (-10, -7) in x and z, i = 199
    // at (9, 6.5).
    o->transform()->SetPosition(
        {static_cast<float>(i % 20) - 10.f, 0.f, static_cast<float>(i / 20) * 1.5f - 7.f});
    // There are three meshes and three materials, so both indices move together: cubes get
    // material 0, spheres 1 and cylinders 2, giving three pairings, not nine.
    o->AddComponent<MeshFilter>()->SetSharedMesh(meshes[static_cast<size_t>(i) % meshes.size()]);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i) % 3]);
    if (i < kPreviewMeshes) o->SetLayer(kPreviewLayer);
  }
  for (int i = 0; i < kParticleSystems; ++i) {
    GameObject* o = scene.CreateGameObject("effect");
    o->transform()->SetPosition({static_cast<float>(i) * 4.f - 6.f, 1.f, 0.f});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetSharedMaterial(Material::Create(i % 2 ? ShaderKind::ParticleAdditive : ShaderKind::Particle));
    ps->main.maxParticles = kParticlesEach;
    // With no emission to replace losses, the long lifetime keeps the load at 500 particles per
    // system for 1000 simulated seconds, or 60,000 steps of 1/60 s.
    ps->main.startLifetime = 1000.f;
    ps->main.startSpeed = 0.f;
    ps->emission.rateOverTime = 0.f;
    ps->shape.type = ParticleShape::Sphere;
    ps->shape.radius = 1.5f;
    ps->Emit(kParticlesEach);
    particles.push_back(ps);
  }
  AddDrops(*mainCamera);
  AddHud();
}

void RenderBenchScene::AddDrops(Camera& mainCamera) {
  GameObject* dropCamObject = scene.CreateGameObject("Water Drop Camera", mainCamera.transform());
  auto* dropCamera = dropCamObject->AddComponent<Camera>();
  dropCamera->cullingMask = 1u << kDropLayer;
  dropCamera->backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
  auto combine = Material::Create(ShaderKind::WaterCombine);
  combine->SetColor(Color::Hex(0xb8400c));
  combine->SetColor("_TopColor", Color::Hex(0xffc24a));
  combine->SetFloat("_Threshold", 0.45f);
  combine->SetFloat("_EdgeSoftness", 0.05f);
  GameObject* plane = scene.CreateGameObject("Water Drop Combine Plane");
  plane->transform()->SetPosition({0.f, 0.45f, 0.f});
  plane->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Plane({16.f, 16.f}));
  auto* planeRender = plane->AddComponent<MeshRenderer>();
  planeRender->SetSharedMaterial(combine);
  // The plane is a 16 by 16 sheet above the floor and would otherwise shade what lies under it.
  planeRender->castShadows = false;
  auto* match = dropCamObject->AddComponent<ScreenMatchedCamera>();
  match->display = planeRender;
  match->targetFormat = TextureFormat::Rgba16F;
  // Comes after the display plane and target format are set, since both are inputs to the match.
  match->Match();

  // A pile on the floor between the props, each disc facing the camera.
  auto field = Material::Create(ShaderKind::WaterDropField);
  field->SetFloat("_FieldStrength", 1.f);
  const std::shared_ptr<Mesh> quad = MeshPrimitives::Quad();
  // Read once, so the discs face the camera only while it stays put.
  const Quaternion facing = mainCamera.transform()->rotation();
  for (int i = 0; i < kDrops; ++i) {
    const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
    // The square root gives each drop an equal share of the disc's area: i = 125 sits at 1.25,
    // half the full radius, with a quarter of the drops inside it.
    const float radius = 2.5f * std::sqrt(static_cast<float>(i) / kDrops);
    GameObject* drop = scene.CreateGameObject("Water Drop Graphic");
    drop->SetLayer(kDropLayer);
    // Heights run from 0.5 to 0.598 and repeat every 50 drops, staying above the plane at 0.45.
    drop->transform()->SetPosition(
        {radius * std::cos(angle), 0.5f + 0.002f * static_cast<float>(i % 50), radius * std::sin(angle)});
    drop->transform()->SetRotation(facing);
    drop->transform()->SetLocalScale(Vector3(0.34f));
    drop->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    auto* render = drop->AddComponent<MeshRenderer>();
    render->SetSharedMaterial(field);
    render->castShadows = false;
  }
}

void RenderBenchScene::AddHud() {
  GameObject* root = scene.CreateGameObject("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  for (int i = 0; i < kLabels; ++i) {
    GameObject* panel = NewUiObject("Panel", root->transform());
    auto* rect = panel->GetComponent<RectTransform>();
    rect->SetSizeDelta({460.f, 120.f});
    // Even i goes left and odd right, while integer i / 2 picks the row: i = 0 is at (-260, 840),
    // i = 11 at (260, 140). Gaps are 60 across and 20 down.
    rect->SetAnchoredPosition({i % 2 ? 260.f : -260.f, 840.f - 140.f * static_cast<float>(i / 2)});
    auto* image = panel->AddComponent<Image>();
    image->sprite = *SpriteAtlas::Shared().Get("rounded");
    image->type = Image::Type::Sliced;
    image->color = Color(0.15f, 0.1f, 0.08f, 0.8f);
    auto* label = NewUiObject("Label", panel->transform())->AddComponent<Text>();
    label->text = "LEVEL " + std::to_string(12 + i) + "  1,250";
    label->fontSize = 48;
    label->rectTransform()->SetSizeDelta({440.f, 100.f});
  }
}

}  // namespace hs
