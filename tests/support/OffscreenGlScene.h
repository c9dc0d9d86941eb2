#pragma once
// A scene drawn through SDL's offscreen driver (software GL, no X server) into a window of the
// given size, with the error lines logged meanwhile. The test is skipped where no GL context can
// be made.
//
//   class GlRenderTest : public testing::OffscreenGlScene {
//    protected:
//     GlRenderTest() : OffscreenGlScene(64, 96) {}
//   };

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace hs::testing {

class OffscreenGlScene : public ::testing::Test {
 protected:
  OffscreenGlScene(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // 4x as the pixel checks were written for; Mesa's software renderer also keeps a few bytes of
    // its single-sampled screen's shaders past the leak check.
    window = Window::Open({.width = width_, .height = height_, .msaaSamples = 4}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    backend = std::make_unique<GlBackend>();
    errorSink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    scene = std::make_unique<Scene>();
    scene->System<RenderSystem>().SetBackend(backend.get());
  }
  void TearDown() override {
    if (window) Log::RemoveSink(errorSink);
    scene.reset();
    backend.reset();
    window.reset();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<Scene> scene;
  std::vector<std::string> errors;

 private:
  int width_, height_;
  int errorSink = 0;
};

}  // namespace hs::testing
