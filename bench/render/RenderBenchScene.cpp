/*
 * Builds the whole workload in the constructor, so a benchmark only has to step the scene
 * afterwards. Cameras and light come first, then a grid of props sharing a few meshes and
 * materials, then particle systems filled by one burst each. Nothing here is random in the layout,
 * and emission is off, so the load stays level from frame to frame.
 */
#include "bench/render/RenderBenchScene.h"

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace hs {

RenderBenchScene::RenderBenchScene()
    : meshes{MeshPrimitives::Cube(), MeshPrimitives::Sphere(0.5f, 16, 12),
             MeshPrimitives::Cylinder(0.4f, 1.f, 16)} {
  scene.System<RenderSystem>();
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->transform()->SetPosition({0, 12, -18});
  cam->transform()->LookAt({0, 0, 0});
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SoftBackground;
  GameObject* previewCam = scene.CreateGameObject("Preview");
  previewCam->transform()->SetPosition({0, 0, -4});
  auto* preview = previewCam->AddComponent<Camera>();
  preview->targetTexture = Texture::CreateRenderTarget(kPreviewSize, kPreviewSize);
  // A mask with the single bit 9 set (512), so this camera takes in the preview layer alone.
  preview->cullingMask = 1u << kPreviewLayer;
  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation({0.4f, -0.8f, 0.4f}));
  sun->AddComponent<Light>();

  const std::shared_ptr<Material> materials[] = {Material::Create(ShaderKind::ToonMetal),
                                                 Material::Create(ShaderKind::Toon),
                                                 Material::Create(ShaderKind::ToonMetal)};
  materials[2]->SetFloat("_HeatingPerone", 0.7f);
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* o = scene.CreateGameObject("prop");
    // Rows of 20: prop 47 is column 7 of row 2, at x = -3, z = -4.
    o->transform()->SetPosition(
        {static_cast<float>(i % 20) - 10.f, 0.f, static_cast<float>(i / 20) * 1.5f - 7.f});
    // Mesh and material both cycle by i % 3, so they pair up: cubes and cylinders are ToonMetal,
    // spheres Toon, and only cylinders get the heated material.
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
    // At 60 steps a second this outlasts 60,000 frames, so the burst below doesn't thin out during
    // a run.
    ps->main.startLifetime = 1000.f;
    ps->main.startSpeed = 0.f;
    ps->emission.rateOverTime = 0.f;
    ps->shape.type = ParticleShape::Sphere;
    ps->shape.radius = 1.5f;
    ps->Emit(kParticlesEach);
    particles.push_back(ps);
  }
}

}  // namespace hs
