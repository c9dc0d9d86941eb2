#pragma once
// The seam between the render system and a graphics API. The GL backend (GlBackend.h) draws; the
// headless backend only counts, so tests, benchmarks and the bot run the whole render system
// (bounds, particles, line and trail geometry, camera passes) without a GL context.
//
// Per frame the render system calls BeginFrame, DrawShadowMap at most once, DrawCamera for each
// camera (render targets first), DrawScreen for each submitted screen list, then EndFrame.
// ReadPixels may follow.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderPass.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

// GPU work a level will need, done ahead (during the fade before it) so that no play frame pays
// for it: `texture` is made now (uploaded, or a render target with its buffers); with `mesh` and
// `material`, one draw of a zero-size copy into `texture` (a render target) or the screen builds
// the driver's variant of the shader for that target's format and the material's blending.
struct RenderPreparation {
  std::shared_ptr<Texture> texture = nullptr;
  std::shared_ptr<Mesh> mesh = nullptr;
  std::shared_ptr<Material> material = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  // The frame's shadow map, fitted to the shadow casters of `casters` (one of the frame's passes).
  // Only passes with receivesShadows sample it.
  virtual void DrawShadowMap(const CameraPass& casters, const FrameLighting& lighting) = 0;
  virtual void DrawCamera(const CameraPass& pass, const FrameLighting& lighting) = 0;
  // A backend that draws nothing can do without the passes: the render system then calls
  // SkipCamera for each camera in place of building its pass and calling DrawCamera.
  virtual bool needsPasses() const { return true; }
  virtual void SkipCamera() {}
  virtual void DrawScreen(const ScreenDrawList& list, int screenWidth, int screenHeight) = 0;
  virtual void EndFrame() = 0;
  // Between BeginFrame and the first DrawCamera. What it makes is kept until first used. Whether
  // it made anything: one already made (a texture resident since an earlier level) costs nothing.
  virtual bool Prepare(const RenderPreparation&) { return false; }
  // RGBA8, bottom row first: the render target's pixels, or the screen's when target is null.
  virtual std::vector<uint8_t> ReadPixels(const Texture* target, int& width, int& height) = 0;
};

class HeadlessBackend final : public RenderBackend {
 public:
  struct Counters {
    uint64_t frames = 0;
    uint64_t cameraPasses = 0;
    uint64_t shadowMaps = 0;
    uint64_t meshDraws = 0;
    uint64_t dynamicDraws = 0;
    uint64_t screenCommands = 0;
    uint64_t preparations = 0;
  };

  void BeginFrame(int screenWidth, int screenHeight) override;
  void DrawShadowMap(const CameraPass&, const FrameLighting&) override { ++counters_.shadowMaps; }
  void DrawCamera(const CameraPass& pass, const FrameLighting& lighting) override;
  bool needsPasses() const override { return recordPasses; }
  void SkipCamera() override { ++counters_.cameraPasses; }
  void DrawScreen(const ScreenDrawList& list, int screenWidth, int screenHeight) override;
  void EndFrame() override {}
  bool Prepare(const RenderPreparation&) override {
    ++counters_.preparations;
    return true;
  }
  // A render target gives its CPU pixels; the screen reads as opaque black.
  std::vector<uint8_t> ReadPixels(const Texture* target, int& width, int& height) override;
  const Counters& counters() const { return counters_; }
  // Passes are built, and draws counted, only while this is set: for tests and demos that look
  // at them. Otherwise a frame counts its cameras and costs nothing more.
  bool recordPasses = false;

 private:
  Counters counters_;
  int screenWidth_ = 1, screenHeight_ = 1;
};

}  // namespace hs
