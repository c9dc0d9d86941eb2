#pragma once
// The shipped game scene in a phone-sized window of SDL's offscreen driver (software GL), for the
// tests that look at a step's pixels. The test is skipped where no GL context can be made.
//
//   class CarvingGlTest : public testing::OffscreenGameTest {
//    protected:
//     CarvingGlTest() : OffscreenGameTest(/*seed=*/1, /*drawing=*/true) {}
//   };
//   TEST_F(CarvingGlTest, HalfWay) { ...; Capture("carving_half"); EXPECT_GT(Count(pixels), 0); }

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "tests/support/TestGameScene.h"

namespace hs::testing {

class OffscreenGameTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  static constexpr float kDt = 1.f / 60.f;

  // `drawing`: the render system draws every frame; otherwise the test switches it on around its
  // captures (software GL is slow).
  OffscreenGameTest(uint32_t seed, bool drawing) : seed_(seed), drawing_(drawing) {}

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = kWidth, .height = kHeight, .msaaSamples = 0}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); screenshots skipped";
    Random::Seed(seed_);
    SaveStore::UseInMemory();
    backend = std::make_unique<GlBackend>();
    scene = std::make_unique<Scene>();
    scene->input().SetSource(&script);
    BuildTestGameScene(*scene);
    if (drawing_) scene->System<RenderSystem>().SetBackend(backend.get());
  }
  void TearDown() override {
    scene.reset();
    backend.reset();
    window.reset();
  }

  // The last frame drawn, into `pixels`; also written to $HS_SCREENSHOT_DIR/<name>.png when set.
  void Capture(const char* name) {
    int w = 0, h = 0;
    pixels = backend->ReadPixels(nullptr, w, h);
    ASSERT_EQ(w, kWidth);
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR")) {
      EXPECT_TRUE(SavePng(std::string(dir) + "/" + name + ".png", w, h, pixels));
    }
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  ScriptedInput script;
  std::unique_ptr<Scene> scene;
  std::vector<uint8_t> pixels;

 private:
  uint32_t seed_;
  bool drawing_;
};

}  // namespace hs::testing
