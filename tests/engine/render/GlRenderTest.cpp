// Pixel checks of real renders through SDL's offscreen driver (software GL, no X server).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

class GlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = 64, .height = 96}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    backend = std::make_unique<GlBackend>();
    errorSink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    scene = std::make_unique<Scene>();
    scene->System<RenderSystem>().SetBackend(backend.get());
    GameObject* cam = scene->CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -5});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0.2f, 0.4f, 0.6f);
    GameObject* sun = scene->CreateGameObject("Light");
    sun->transform()->SetRotation(LookRotation({0.2f, -0.3f, 1.f}));
    sun->AddComponent<Light>();
  }
  void TearDown() override {
    if (window) Log::RemoveSink(errorSink);
    scene.reset();
    backend.reset();
    window.reset();
  }
  std::array<int, 3> PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
  std::vector<std::string> errors;
  int errorSink = 0;
};

TEST_F(GlRenderTest, ClearColourAndALitObjectLandWhereExpected) {
  GameObject* box = scene->CreateGameObject("box");
  box->transform()->SetPosition({1.2f, 0.f, 0.f});  // right of centre
  box->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({1.5f, 1.5f, 1.5f}));
  auto toon = Material::Create(ShaderKind::Toon);
  toon->SetColor("_MainColor", Color(0.9f, 0.9f, 0.9f));
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(toon);
  scene->Step(0.02f);

  int w = 0, h = 0;
  const auto pixels = backend->ReadPixels(nullptr, w, h);
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 96);
  const Vector3 onBox = camera->WorldToScreenPoint({1.2f, 0.f, -0.75f});
  const auto lit = PixelAt(pixels, w, static_cast<int>(onBox.x), static_cast<int>(onBox.y));
  EXPECT_GT(lit[0], 150) << "the lit face is bright";
  EXPECT_GT(lit[1], 150);
  const auto mirrored = PixelAt(pixels, w, w - 1 - static_cast<int>(onBox.x), static_cast<int>(onBox.y));
  EXPECT_NEAR(mirrored[0], 51, 2) << "world +x is screen right: the left side shows the clear colour";
  EXPECT_NEAR(mirrored[1], 102, 2);
  EXPECT_NEAR(mirrored[2], 153, 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlRenderTest, RenderTargetIsDrawnAndShownByAScreenListAtTheLowerLeft) {
  GameObject* previewObject = scene->CreateGameObject("Preview");
  auto* preview = previewObject->AddComponent<Camera>();
  preview->targetTexture = Texture::CreateRenderTarget(32, 32, "preview");
  preview->backgroundColor = Color(0.f, 1.f, 0.f);
  ScreenDrawList list;
  list.AddQuad(preview->targetTexture, {0, 0}, {16, 16}, {0, 0}, {1, 1}, Color::White());
  scene->System<RenderSystem>().SubmitScreen(std::move(list));
  scene->Step(0.02f);

  int w = 0, h = 0;
  const auto target = backend->ReadPixels(preview->targetTexture.get(), w, h);
  ASSERT_EQ(w, 32);
  EXPECT_EQ(PixelAt(target, w, 10, 10), (std::array<int, 3>{0, 255, 0}));
  const auto screen = backend->ReadPixels(nullptr, w, h);
  EXPECT_EQ(PixelAt(screen, w, 4, 4), (std::array<int, 3>{0, 255, 0}))
      << "screen lists have a lower-left origin";
  EXPECT_NEAR(PixelAt(screen, w, 4, 90)[2], 153, 2) << "the main camera's clear colour elsewhere";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace hs
