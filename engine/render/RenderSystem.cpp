/*
 * Turns the scene's renderers, cameras and main light into one frame of backend calls. Render
 * gathers them once, then BuildPass sorts what each camera sees into opaque, transparent and
 * dynamic draws. Every pass is built before the first is drawn, because ShareShadowMap compares
 * the caster bounds of all of them to pick the map's source and mark its receivers. Passes,
 * renderer lists and lighting are members that each Render refills, so a pass keeps its buffers
 * between frames and passCount_ tells which entries are current.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace hs {

// Starts from defaults each frame, so a light that was disabled or destroyed leaves nothing
// behind. With no enabled light, hasLight stays false while ambient colours and time are still
// set.
void RenderSystem::FindLight() {
  lighting_ = FrameLighting();
  lighting_.ambientSky = ambientSky;
  lighting_.ambientGround = ambientGround;
  lighting_.time = scene_.time().time;
  for (Light* light : scene_.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    lighting_.hasLight = true;
    lighting_.lightDirection = light->transform()->forward();
    lighting_.lightColor = light->color;
    lighting_.lightIntensity = light->intensity;
    lighting_.castShadows = light->castShadows;
    return;
  }
}

namespace {

// Inside, give or take a rounding error of the bounds' own arithmetic.
bool Holds(const Bounds& outer, const Bounds& inner) {
  // The tolerance grows with the box: extents (2, 3, 6) have length 7, giving 1e-4 x 8 = 0.0008
  // units on each side.
  const Vector3 slack(1e-4f * (1.f + glm::length(outer.extents)));
  return glm::all(glm::lessThanEqual(outer.min() - slack, inner.min())) &&
         glm::all(glm::lessThanEqual(inner.max(), outer.max() + slack));
}

// Layer n is bit n of the mask, so layer 3 tests against 8. A non-empty list may still hold null
// materials, which the callers check themselves.
bool Drawn(const Camera& camera, const Renderer& renderer) {
  return renderer.enabled() && (camera.cullingMask & (1u << renderer.gameObject()->layer())) &&
         !renderer.sharedMaterials().empty();
}

}  // namespace

void RenderSystem::BuildPass(const Camera& camera, const FrameRenderers& renderers, CameraPass& pass) const {
  pass.Reset();
  pass.camera = &camera;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.viewPosition = camera.transform()->position();
  pass.viewForward = camera.transform()->forward();
  pass.width = camera.pixelWidth();
  pass.height = camera.pixelHeight();
  pass.target = camera.targetTexture;
  pass.background = camera.backgroundColor;
  pass.clearFlags = camera.clearFlags;
  const Quaternion viewRotation = camera.transform()->rotation();
  const Vector3 viewRight = viewRotation * Vector3(1, 0, 0), viewUp = viewRotation * Vector3(0, 1, 0);
  const double now = scene_.time().time;
  // Signed distance along the view axis, not straight-line distance: a viewer at z = -5 looking
  // along +z gives a centre at z = 3 a depth of 8, and one behind the viewer a negative depth.
  auto depthOf = [&pass](const Renderer& renderer) {
    return glm::dot(renderer.bounds().center - pass.viewPosition, pass.viewForward);
  };

  for (const MeshRenderer* renderer : renderers.meshes) {
    if (!Drawn(camera, *renderer)) continue;
    const Mesh* mesh = renderer->drawnMesh();
    if (!mesh || mesh->subMeshCount() == 0) continue;
    const auto& materials = renderer->sharedMaterials();
    const float depth = depthOf(*renderer);
    const Matrix4& model = renderer->transform()->localToWorldMatrix();
    for (size_t i = 0; i < materials.size(); ++i) {
      // An empty slot is skipped without shifting the others, so material i still goes with
      // sub-mesh i.
      if (!materials[i]) continue;
      // Materials beyond the last sub-mesh draw that sub-mesh again: three materials on two
      // sub-meshes draw 0, 1, 1. With fewer materials than sub-meshes, the remaining sub-meshes
      // are not drawn.
      const MeshDraw draw{mesh,
                          std::min(static_cast<int>(i), mesh->subMeshCount() - 1),
                          model,
                          materials[i].get(),
                          renderer->castShadows,
                          depth};
      (materials[i]->blendMode() == BlendMode::Opaque ? pass.opaque : pass.transparent).push_back(draw);
    }
    if (renderer->castShadows) {
      const Bounds b = renderer->bounds();
      // The first caster replaces the default box left by Reset; merging into it would make that
      // box part of the fit.
      if (pass.hasShadowCasters)
        pass.shadowCasterBounds.Encapsulate(b);
      else
        pass.shadowCasterBounds = b;
      pass.hasShadowCasters = true;
    }
  }

  // Lines, trails and particles build their geometry for this camera's view.
  auto addDynamic = [&](const Renderer& renderer, auto build) {
    if (!Drawn(camera, renderer) || !renderer.sharedMaterials()[0]) return;
    DynamicDraw& draw = pass.NextDynamic();
    draw.material = renderer.sharedMaterials()[0].get();
    draw.castShadows = renderer.castShadows;
    draw.viewDepth = depthOf(renderer);
    build(draw.geometry);
    // Gives the slot back, and the next NextDynamic call clears and reuses it.
    if (draw.geometry.indices.empty()) --pass.dynamicCount;  // nothing to draw this frame
  };
  for (const LineRenderer* line : renderers.lines)
    addDynamic(*line, [&](DynamicMesh& out) { line->BuildGeometry(pass.viewPosition, out); });
  for (const TrailRenderer* trail : renderers.trails)
    addDynamic(*trail, [&](DynamicMesh& out) { trail->BuildGeometry(pass.viewPosition, now, out); });
  for (const ParticleSystem* particles : renderers.particles)
    addDynamic(*particles, [&](DynamicMesh& out) {
      particles->BuildGeometry(pass.viewPosition, viewRight, viewUp, out);
    });
  // Runs of one shader and one material let the backend send their uniforms once per run.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // Grouping comes before depth, so front to back holds only within one material. The order of
    // materials follows their addresses and means nothing in itself.
    if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
    if (a.material != b.material) return a.material < b.material;
    return a.viewDepth < b.viewDepth;
  });
  // Stable, so the sub-meshes of one renderer, which share a depth, keep their material order from
  // frame to frame.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
  // Entries past dynamicCount hold geometry from earlier use and must stay out of the sort.
  std::stable_sort(pass.dynamics.begin(),
                   pass.dynamics.begin() + static_cast<std::ptrdiff_t>(pass.dynamicCount),
                   [](const DynamicDraw& a, const DynamicDraw& b) { return a.viewDepth > b.viewDepth; });
}

const CameraPass* RenderSystem::ShareShadowMap() {
  if (!lighting_.hasLight || !lighting_.castShadows) return nullptr;
  const CameraPass* source = nullptr;
  // Walks backwards from the pass drawn last. With a render target, a screen camera that sees
  // casters and a later one that sees none, the middle pass is chosen.
  for (size_t i = passCount_; i-- > 0;)
    if (!passes_[i].target && passes_[i].hasShadowCasters) {
      source = &passes_[i];
      break;
    }
  for (size_t i = 0; i < passCount_ && !source; ++i)
    if (passes_[i].hasShadowCasters) source = &passes_[i];
  if (!source) return nullptr;
  // The early returns above leave receivesShadows false, as Reset set it. The source holds its own
  // bounds, so it is marked here too.
  for (size_t i = 0; i < passCount_; ++i) {
    CameraPass& pass = passes_[i];
    pass.receivesShadows =
        pass.hasShadowCasters && Holds(source->shadowCasterBounds, pass.shadowCasterBounds);
  }
  return source;
}

void RenderSystem::Render() {
  const double now = scene_.time().time;
  renderers_.meshes = scene_.FindObjectsOfType<MeshRenderer>();
  renderers_.lines = scene_.FindObjectsOfType<LineRenderer>();
  renderers_.trails = scene_.FindObjectsOfType<TrailRenderer>();
  renderers_.particles = scene_.FindObjectsOfType<ParticleSystem>();
  // Once per frame and ahead of the passes, so that all cameras build a trail from the same
  // points.
  for (TrailRenderer* trail : renderers_.trails) trail->Sample(now);

  std::vector<Camera*> cameras;
  for (Camera* camera : scene_.FindObjectsOfType<Camera>())
    if (camera->enabled()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });

  FindLight();
  backend_->BeginFrame(Screen::width(), Screen::height());
  // One a frame that makes something; those already made are passed over in the same frame.
  while (!preparations_.empty()) {
    // An entry leaves the queue whatever the result. With two resident textures followed by two
    // new ones, this frame removes three entries and leaves one.
    const bool made = backend_->Prepare(preparations_.front());
    preparations_.pop_front();
    if (made) break;
  }
  const bool buildPasses = backend_->needsPasses();
  // Grows but never shrinks. It must come before the passes are built, since ShareShadowMap
  // returns a pointer into this vector.
  if (buildPasses && passes_.size() < cameras.size()) passes_.resize(cameras.size());
  passCount_ = buildPasses ? cameras.size() : 0;
  if (buildPasses) {
    for (size_t i = 0; i < cameras.size(); ++i) BuildPass(*cameras[i], renderers_, passes_[i]);
    if (const CameraPass* casters = ShareShadowMap()) backend_->DrawShadowMap(*casters, lighting_);
    for (size_t i = 0; i < cameras.size(); ++i) backend_->DrawCamera(passes_[i], lighting_);
  } else {
    for (size_t i = 0; i < cameras.size(); ++i) backend_->SkipCamera();
  }
  for (const ScreenDrawList& list : screenLists_)
    backend_->DrawScreen(list, Screen::width(), Screen::height());
  screenLists_.clear();
  backend_->EndFrame();
}

}  // namespace hs
