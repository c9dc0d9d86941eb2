#pragma once
// The scene both renderer benchmarks draw: 200 lit meshes in three materials, four particle
// systems of 500 and a preview camera that renders ten of the meshes (its own layer) into a
// render target, lit by one shadow-casting light.

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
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

  Scene scene;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<ParticleSystem*> particles;

  RenderBenchScene();
};

}  // namespace hs
