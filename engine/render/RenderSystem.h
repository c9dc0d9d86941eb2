#pragma once
// The scene's renderer: a SceneSystem whose Render hook runs after LateUpdate every frame.
//
//   auto& render = scene.System<RenderSystem>();
//   render.SetBackend(&glBackend);        // default: a headless backend that draws nothing
//   render.SubmitScreen(std::move(list)); // any time before Render; drawn this frame
//
// Render(): samples every trail, then renders every enabled camera on an active object, render-
// target cameras first, then by depth (ties keep creation order). Each camera draws the enabled
// renderers on active objects whose layer is in its culling mask, lit by the main light (the first
// enabled Light) with the frame's one shadow map (see ShareShadowMap). Then the screen lists
// submitted since the last Render are drawn over the screen in submission order and dropped. A list
// submitted after Render waits for the next frame.
//
// Screen lists are in pixels with a lower-left origin; a command's texture may be a render target
// (RawImage shows preview cameras that way) or any CPU texture, uploaded on first use.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderBackend.h"

namespace hs {

class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class RenderSystem final : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene) {}

  // Not owned; must outlive its use here. Null restores the headless backend.
  void SetBackend(RenderBackend* backend) { backend_ = backend ? backend : &headless_; }
  RenderBackend& backend() const { return *backend_; }
  bool isHeadless() const { return backend_ == &headless_; }
  const HeadlessBackend& headlessBackend() const { return headless_; }
  // Headless passes are built only on request (see HeadlessBackend::recordPasses).
  void SetRecordHeadlessPasses(bool record) { headless_.recordPasses = record; }

  void Render() override;
  void SubmitScreen(ScreenDrawList list) { screenLists_.push_back(std::move(list)); }
  // Queued; each Render makes the oldest one before its cameras, so a fade spreads them.
  void Prepare(RenderPreparation preparation) { preparations_.push_back(std::move(preparation)); }
  size_t pendingPreparations() const { return preparations_.size(); }

  // Hemisphere ambient: sky colour from above, ground colour from below.
  Color ambientSky = Color::Hex(0x6a5248);
  Color ambientGround = Color::Hex(0x2a1a14);

  // The passes of the last Render in drawing order: the first lastPassCount() entries (none for a
  // backend that does not need them).
  const std::vector<CameraPass>& lastPasses() const { return passes_; }
  size_t lastPassCount() const { return passCount_; }
  const FrameLighting& lastLighting() const { return lighting_; }

  // The render target that a pixel read (ToTexture) last made active; null is the screen.
  const std::shared_ptr<Texture>& activeRenderTarget() const { return activeTarget_; }
  void SetActiveRenderTarget(std::shared_ptr<Texture> target) { activeTarget_ = std::move(target); }

 private:
  // The frame's renderers by kind, looked up once per frame rather than cast per camera.
  struct FrameRenderers {
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
  };
  void BuildPass(const Camera& camera, const FrameRenderers& renderers, CameraPass& pass) const;
  // One shadow map a frame, fitted to what the screen shows: the casters of the last screen camera
  // that sees any (the main camera draws last), else of the first camera that does. A camera
  // shares it when all of its casters lie inside; one whose casters lie elsewhere (a preview
  // studio far below the room) draws unshadowed rather than paying for a map of its own. Marks
  // the passes' receivesShadows and returns the pass the map is fitted to, or null for no map.
  const CameraPass* ShareShadowMap();
  void FindLight();

  Scene& scene_;
  HeadlessBackend headless_;
  RenderBackend* backend_ = &headless_;
  std::vector<ScreenDrawList> screenLists_;
  std::deque<RenderPreparation> preparations_;
  FrameRenderers renderers_;
  std::vector<CameraPass> passes_;
  size_t passCount_ = 0;
  FrameLighting lighting_;
  std::shared_ptr<Texture> activeTarget_;
};

}  // namespace hs
