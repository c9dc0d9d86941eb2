#pragma once
// The OpenGL 3.3 core backend: the only code that calls GL. Needs a current context (Window makes
// one) for its whole life. Meshes and textures are uploaded on first use and again when their
// version changes; GPU copies unused for a while are freed, so dropped assets do not pile up.
//
//   Window window(options);                 // context current
//   GlBackend gl;
//   scene.System<RenderSystem>().SetBackend(&gl);
//   scene.Step(dt);                          // Render draws through gl
//   window.SwapBuffers();

#include <memory>

#include "engine/render/RenderBackend.h"

namespace hs {

class GlBackend final : public RenderBackend {
 public:
  struct Options {
    int maxShadowMapSize = 2048;  // the map follows its view's size (ShadowMapSize) up to this
    // Multisampling of render targets. None by default: the game's targets (item previews, the
    // drop field) are shown scaled or thresholded, where it buys nothing but fill; an offline
    // picture bake asks for it.
    int renderTargetSamples = 0;
  };
  GlBackend();
  explicit GlBackend(const Options& options);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  void BeginFrame(int screenWidth, int screenHeight) override;
  void DrawShadowMap(const CameraPass& casters, const FrameLighting& lighting) override;
  void DrawCamera(const CameraPass& pass, const FrameLighting& lighting) override;
  void DrawScreen(const ScreenDrawList& list, int screenWidth, int screenHeight) override;
  void EndFrame() override;
  bool Prepare(const RenderPreparation& preparation) override;
  std::vector<uint8_t> ReadPixels(const Texture* target, int& width, int& height) override;

  // Draw calls issued since construction (meshes, shadow casters, dynamic geometry, screen).
  uint64_t drawCallCount() const;
  // Blocks until the GPU has finished every command issued so far (a fence after the buffer
  // swap), so a frame's time includes its rendering rather than handing it to a later frame.
  void WaitForFrame();

  // The side of the square shadow map for the view it is fitted to (the main camera's screen, or a
  // render target): a power of two from 512 up to `largest`, about one texel per pixel along the
  // view's longer side (1,024 at 540 x 960). The map holds just the casters that view shows, so a
  // finer one costs fill and filtering without a sharper edge.
  static int ShadowMapSize(int viewWidth, int viewHeight, int largest);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hs
