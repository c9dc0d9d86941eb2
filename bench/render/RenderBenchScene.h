#pragma once
// The scene both renderer benchmarks draw: 200 lit meshes in three materials, four particle
// systems of 500 and a preview camera that renders ten of the meshes (its own layer) into a
// render target, lit by one shadow-casting light; a pile of 500 molten drops drawn by their own
// camera into a half-size half-float field and shown through a combine plane, as the pour does;
// and a HUD canvas of panels and labels over it all.

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace hs {

struct RenderBenchScene {
  static constexpr int kMeshes = 200;
  static constexpr int kParticleSystems = 4;
  static constexpr int kParticlesEach = 500;
  static constexpr int kPreviewLayer = 9;
  static constexpr int kPreviewMeshes = 10;
  static constexpr int kPreviewSize = 256;
  static constexpr int kDropLayer = 10;
  static constexpr int kDrops = 500;
  static constexpr int kLabels = 12;

  Scene scene;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<ParticleSystem*> particles;

  RenderBenchScene();

 private:
  void AddDrops(Camera& mainCamera);
  void AddHud();
};

}  // namespace hs
