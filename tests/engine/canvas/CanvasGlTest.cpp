// The canvas drawn for real through SDL's offscreen driver (software GL): anchored elements land
// on the same share of the screen at every window size, masks cut, text and textures show.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/Text.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

using Pixel = std::array<int, 3>;

struct WindowSize {
  int width, height;
};

class CanvasGlTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = GetParam().width, .height = GetParam().height, .msaaSamples = 0}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    backend = std::make_unique<GlBackend>();
    scene = std::make_unique<Scene>();
  }
  void TearDown() override {
    scene.reset();
    backend.reset();
    window.reset();
  }

  RectTransform* Box(Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = NewUiObject("box", parent)->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Canvas units from the lower-left corner to a pixel.
  Pixel AtUnits(Vector2 units) const {
    return At(static_cast<int>(units.x * scale), static_cast<int>(units.y * scale));
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<Scene> scene;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  float scale = 1.f;
};

TEST_P(CanvasGlTest, LayoutMasksTextAndTexturesOnScreen) {
  GameObject* root = scene->CreateGameObject("HUD");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  Transform* hud = root->transform();

  // Behind everything, a black full-screen panel as the background.
  RectTransform* back = Box(hud, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  back->SetAnchors({0, 0}, {1, 1});
  back->gameObject()->AddComponent<Image>()->color = Color::Black();
  // Red: the top-left corner, 300 by 400 units.
  Box(hud, {0, 1}, {0, 1}, {0, 0}, {300, 400})->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0);
  // Green texture: the bottom-right corner, 300 by 300 units.
  auto* raw = Box(hud, {1, 0}, {1, 0}, {0, 0}, {300, 300})->gameObject()->AddComponent<RawImage>();
  raw->texture =
      Texture::Create(2, 2, {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}, "green");
  // A 200-unit mask at the bottom-left cuts a 600-unit blue bar.
  RectTransform* view = Box(hud, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  Box(view->transform(), {0, 0}, {0, 0}, {0, 0}, {600, 200})->gameObject()->AddComponent<Image>()->color =
      Color(0, 0, 1);
  // White text in the middle.
  auto* label = Box(hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300})->gameObject()->AddComponent<Text>();
  label->text = "WWW";
  label->fontSize = 200;
  label->alignment = TextAnchor::MiddleCenter;

  scene->System<RenderSystem>().SetBackend(backend.get());
  scene->Step(0.02f);
  pixels = backend->ReadPixels(nullptr, width, height);
  ASSERT_EQ(width, GetParam().width);
  scale = canvas->scaleFactor();
  const Vector2 units(static_cast<float>(width) / scale, static_cast<float>(height) / scale);

  EXPECT_EQ(AtUnits({150, units.y - 200}), (Pixel{255, 0, 0})) << "top-left box";
  EXPECT_EQ(AtUnits({350, units.y - 200}), (Pixel{0, 0, 0})) << "right of it";
  EXPECT_EQ(AtUnits({150, units.y - 450}), (Pixel{0, 0, 0})) << "below it";
  EXPECT_EQ(AtUnits({units.x - 150, 150}), (Pixel{0, 255, 0})) << "bottom-right texture";
  EXPECT_EQ(AtUnits({100, 100}), (Pixel{0, 0, 255})) << "bar inside the mask";
  EXPECT_EQ(AtUnits({400, 100}), (Pixel{0, 0, 0})) << "bar cut at the mask";
  int lit = 0;
  for (int y = height / 2 - 5; y < height / 2 + 5; ++y)
    for (int x = width / 4; x < width * 3 / 4; ++x) lit += At(x, y)[0] > 128 ? 1 : 0;
  EXPECT_GT(lit, 5) << "the text shows";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasGlTest,
                         ::testing::Values(WindowSize{108, 192}, WindowSize{162, 288}, WindowSize{200, 250}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hs
