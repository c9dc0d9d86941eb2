#pragma once
// What one camera draws in one frame, built by the render system and consumed by a backend. Raw
// pointers stay valid until the backend returns: the renderers hold the meshes and materials.

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Ribbon.h"

namespace hs {

struct MeshDraw {
  const Mesh* mesh;
  int subMesh;
  Matrix4 model;
  const Material* material;
  bool castShadows;
  float viewDepth;  // bounds centre along the camera's forward, for sorting
};

struct DynamicDraw {
  DynamicMesh geometry;  // world space
  const Material* material = nullptr;
  bool castShadows = false;
  float viewDepth = 0.f;
};

struct FrameLighting {
  bool hasLight = false;
  Vector3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels, unit
  Color lightColor = Color::White();
  float lightIntensity = 1.f;
  bool castShadows = true;
  Color ambientSky = Color::Hex(0x5a4a44);
  Color ambientGround = Color::Hex(0x2a1c16);
  double time = 0.0;  // scene seconds, for animated shading (shimmer, wobble of effects)
};

struct CameraPass {
  const Camera* camera = nullptr;
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Vector3 viewPosition{0.f};
  Vector3 viewForward{0, 0, 1};
  int width = 1, height = 1;
  std::shared_ptr<Texture> target;  // null: the screen
  Color background;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

  std::vector<MeshDraw> opaque;       // front to back
  std::vector<MeshDraw> transparent;  // back to front
  std::vector<DynamicDraw> dynamics;  // only the first dynamicCount are this frame's
  size_t dynamicCount = 0;
  bool hasShadowCasters = false;
  Bounds shadowCasterBounds;
  // The frame's one shadow map holds every caster this camera sees, so its receivers sample it.
  bool receivesShadows = false;

  DynamicDraw& NextDynamic();
  void Reset();
};

}  // namespace hs
