// Pixel checks of real renders through SDL's offscreen driver (software GL, no X server).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/OffscreenGlScene.h"

namespace hs {
namespace {

// A 64 x 96 picture with one camera looking along +z from z = -5 and one light; tests add their
// own objects, step the scene and read the pixels back. Without a window SetUp stops early and the
// camera stays null, so derived fixtures must check the window again before using it.
class GlRenderTest : public testing::OffscreenGlScene {
 protected:
  GlRenderTest() : OffscreenGlScene(64, 96) {}
  void SetUp() override {
    OffscreenGlScene::SetUp();
    if (!window) return;
    GameObject* cam = scene->CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -5});
    camera = cam->AddComponent<Camera>();
    // In bytes this is 51, 102, 153 (0.2, 0.4 and 0.6 times 255), the values the tests look for
    // where nothing is drawn.
    camera->backgroundColor = Color(0.2f, 0.4f, 0.6f);
    GameObject* sun = scene->CreateGameObject("Light");
    sun->transform()->SetRotation(LookRotation({0.2f, -0.3f, 1.f}));
    sun->AddComponent<Light>();
  }
  // Rows are packed with four bytes a pixel, and alpha is dropped. For x = 4, y = 90 in a picture
  // 64 wide the index is (90 * 64 + 4) * 4 = 23056. Nothing checks the range, so x and y must lie
  // inside the picture and width must be that of the picture passed.
  std::array<int, 3> PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  Camera* camera = nullptr;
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
  // The middle of the face turned to the camera: the cube is 1.5 deep around z = 0, so that face
  // lies at z = -0.75.
  const Vector3 onBox = camera->WorldToScreenPoint({1.2f, 0.f, -0.75f});
  const auto lit = PixelAt(pixels, w, static_cast<int>(onBox.x), static_cast<int>(onBox.y));
  EXPECT_GT(lit[0], 150) << "the lit face is bright";
  EXPECT_GT(lit[1], 150);
  // The box spans x from 0.45 to 1.95, entirely right of the centre line, so the mirrored pixel
  // cannot touch it.
  const auto mirrored = PixelAt(pixels, w, w - 1 - static_cast<int>(onBox.x), static_cast<int>(onBox.y));
  EXPECT_NEAR(mirrored[0], 51, 2) << "world +x is screen right: the left side shows the clear colour";
  EXPECT_NEAR(mirrored[1], 102, 2);
  EXPECT_NEAR(mirrored[2], 153, 2);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlRenderTest, RenderTargetIsDrawnAndShownByAScreenListAtTheLowerLeft) {
  GameObject* previewObject = scene->CreateGameObject("Preview");
  auto* preview = previewObject->AddComponent<Camera>();
  preview->targetTexture = Texture::CreateRenderTarget(32, 32, "preview");
  preview->backgroundColor = Color(0.f, 1.f, 0.f);
  ScreenDrawList list;
  // Covers the lower-left 16 x 16 pixels of the window with the whole target. With an upper-left
  // origin the quad would fill rows 80 to 95 instead, and both window checks below would fail.
  list.AddQuad(preview->targetTexture, {0, 0}, {16, 16}, {0, 0}, {1, 1}, Color::White());
  scene->System<RenderSystem>().SubmitScreen(std::move(list));
  scene->Step(0.02f);

  int w = 0, h = 0;
  const auto target = backend->ReadPixels(preview->targetTexture.get(), w, h);
  ASSERT_EQ(w, 32);
  EXPECT_EQ(PixelAt(target, w, 10, 10), (std::array<int, 3>{0, 255, 0}));
  // Refills w and h with the window's size; PixelAt needs the new width, as the 32 of the target
  // would pick wrong rows.
  const auto screen = backend->ReadPixels(nullptr, w, h);
  EXPECT_EQ(PixelAt(screen, w, 4, 4), (std::array<int, 3>{0, 255, 0}))
      << "screen lists have a lower-left origin";
  EXPECT_NEAR(PixelAt(screen, w, 4, 90)[2], 153, 2) << "the main camera's clear colour elsewhere";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Sum of the three channels, from 0 to 765, so the shadow checks compare one number.
int Brightness(const std::array<int, 3>& rgb) { return rgb[0] + rgb[1] + rgb[2]; }

// A box over a floor, lit from straight above: the floor under the box is in its shadow.
class GlShadowTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    if (!window) return;
    // Relies on the base SetUp having made the light, the only one in the scene. The slight lean
    // moves a shadow by just 0.02 in x and 0.05 in z for each unit of drop.
    scene->FindObjectsOfType<Light>()[0]->transform()->SetRotation(LookRotation({0.02f, -1.f, 0.05f}));
    auto toon = Material::Create(ShaderKind::Toon);
    toon->SetColor("_MainColor", Color(0.9f, 0.9f, 0.9f));
    GameObject* floor = scene->CreateGameObject("floor");
    floor->transform()->SetPosition({0, -1, 0});
    floor->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Plane({8, 8}));
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(toon);
    GameObject* box = scene->CreateGameObject("box");
    // The box fills y from 0 to 0.4, so its underside hangs one unit above the floor at y = -1.
    box->transform()->SetPosition({0, 0.2f, 0});
    box->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({0.8f, 0.4f, 0.8f}));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(toon);
    // From here the floor beneath the box is visible: the line of sight to it falls below y = 0
    // near z = -1.3, before it reaches the box's front at z = -0.4.
    camera->transform()->SetPosition({0, 2, -4});
    camera->transform()->LookAt({0, -1, 0});
  }
  // Brightness of the floor under the box and of the floor beside it.
  std::pair<int, int> FloorUnderAndBeside() {
    int w = 0, h = 0;
    const auto pixels = backend->ReadPixels(nullptr, w, h);
    const Vector3 under = camera->WorldToScreenPoint({0, -1, 0.1f});
    const Vector3 beside = camera->WorldToScreenPoint({1.4f, -1, 0.1f});
    return {Brightness(PixelAt(pixels, w, static_cast<int>(under.x), static_cast<int>(under.y))),
            Brightness(PixelAt(pixels, w, static_cast<int>(beside.x), static_cast<int>(beside.y)))};
  }
};

TEST_F(GlShadowTest, TheFrameShadowMapDarkensOnlyWhatIsInShadow) {
  scene->Step(0.02f);
  const auto [under, beside] = FloorUnderAndBeside();
  EXPECT_GT(beside, 300) << "the floor beside the box is lit";
  // Compared with the lit floor rather than a fixed value: if that reads 400, the shadowed floor
  // must stay below 300.
  EXPECT_LT(under, beside * 3 / 4) << "the floor under the box is in its shadow";

  // A preview camera whose studio lies far away neither draws a map of its own nor moves the
  // room's: the room's shadow stays where it was.
  GameObject* studio = scene->CreateGameObject("studio item");
  studio->SetLayer(9);
  studio->transform()->SetPosition({0, -400, 0});
  studio->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
  studio->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::ToonMetal));
  // The two masks split the scene: this camera sees every layer but 9, the preview camera only
  // layer 9. Without the split the draw count below would not hold.
  camera->cullingMask = ~(1u << 9);
  GameObject* previewObject = scene->CreateGameObject("Preview");
  previewObject->transform()->SetPosition({0, -400, -3});
  auto* preview = previewObject->AddComponent<Camera>();
  preview->cullingMask = 1u << 9;
  preview->targetTexture = Texture::CreateRenderTarget(32, 32, "preview");
  // The counter keeps running from frame to frame, so one frame's draws are the difference across
  // its step.
  const uint64_t drawsBefore = backend->drawCallCount();
  scene->Step(0.02f);
  EXPECT_EQ(backend->drawCallCount() - drawsBefore, 2u + 2u + 1u)
      << "the room's two casters once, its two meshes, the studio item";
  const auto [underWithPreview, besideWithPreview] = FloorUnderAndBeside();
  EXPECT_NEAR(underWithPreview, under, 6);
  EXPECT_NEAR(besideWithPreview, beside, 6);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The backend sets GL state only when it changes; whatever other code does to GL between frames
// must not leak into the next frame's picture.
TEST_F(GlShadowTest, GlStateLeftByOtherCodeDoesNotChangeTheNextFrame) {
  camera->clearFlags = CameraClearFlags::SoftBackground;
  scene->Step(0.02f);
  int w = 0, h = 0;
  const auto first = backend->ReadPixels(nullptr, w, h);
  glDisable(GL_DEPTH_TEST);
  // With depth writes off, a depth clear has no effect either, so the next frame would be tested
  // against old depths unless the mask is put back first.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Together with the enabled blending, this would add new colours onto the old ones.
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glBindVertexArray(0);
  // Leaves unit 1 selected: a later bind that took unit 0 for granted would put its texture in the
  // wrong place.
  glActiveTexture(GL_TEXTURE0 + 1);
  glBindTexture(GL_TEXTURE_2D, 0);
  scene->Step(0.02f);
  const auto second = backend->ReadPixels(nullptr, w, h);
  // Must hold before the loop, which indexes both pictures by the first one's size.
  ASSERT_EQ(first.size(), second.size());
  size_t differing = 0;
  // The bytes are widened to int before subtracting, so the difference may be negative; a
  // difference of up to 2 per channel is accepted.
  for (size_t i = 0; i < first.size(); ++i) differing += std::abs(first[i] - second[i]) > 2;
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlRenderTest, AScreenCameraThatKeepsWhatIsUnderItSeesTheFrameCleared) {
  camera->backgroundColor = Color(1.f, 0.f, 0.f);
  scene->Step(0.02f);
  // The camera now leaves the colour alone, so black can only come from a clear made for the frame
  // itself, before the camera draws.
  camera->clearFlags = CameraClearFlags::DepthOnly;
  scene->Step(0.02f);
  int w = 0, h = 0;
  const auto pixels = backend->ReadPixels(nullptr, w, h);
  EXPECT_EQ(PixelAt(pixels, w, 5, 5), (std::array<int, 3>{0, 0, 0})) << "not last frame's red";
}

// The drops' discs share one mesh and material: one draw for all of them, each at its own place
// and size.
TEST_F(GlRenderTest, DropsOfOneMaterialAreOneDrawEachAtItsOwnPlaceAndSize) {
  // On black, the red channel read below shows the discs alone.
  camera->backgroundColor = Color(0.f, 0.f, 0.f);
  auto field = Material::Create(ShaderKind::WaterDropField);
  field->SetFloat("_FieldStrength", 1.f);
  // Made once and shared: the drops must point to the same mesh as well as the same material to go
  // into one draw.
  const std::shared_ptr<Mesh> quad = MeshPrimitives::Quad();
  struct Drop {
    Vector3 position;
    float scale;
  };
  const Drop drops[] = {{{-1.2f, 1.5f, 0.f}, 0.6f}, {{1.2f, 1.5f, 0.f}, 0.6f}, {{0.f, -1.2f, 0.f}, 1.6f}};
  for (const Drop& d : drops) {
    GameObject* o = scene->CreateGameObject("drop");
    o->transform()->SetPosition(d.position);
    o->transform()->SetLocalScale(Vector3(d.scale));
    o->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(field);
  }
  const uint64_t drawsBefore = backend->drawCallCount();
  scene->Step(0.02f);
  EXPECT_EQ(backend->drawCallCount() - drawsBefore, 1u);

  int w = 0, h = 0;
  const auto pixels = backend->ReadPixels(nullptr, w, h);
  // Red value at the pixel where a world point lands; the point must be on screen, since PixelAt
  // checks no range.
  const auto at = [&](const Vector3& world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return PixelAt(pixels, w, static_cast<int>(p.x), static_cast<int>(p.y))[0];
  };
  for (const Drop& d : drops)
    EXPECT_GT(at(d.position), 200) << "a disc at " << d.position.x << ", " << d.position.y;
  // This point is 1.2 from either centre, four times a small disc's radius.
  EXPECT_LT(at({0.f, 1.5f, 0.f}), 10) << "nothing between the two small discs";
  // 0.55 from the centre: inside the large disc (radius 0.8), outside a small one's (0.3).
  EXPECT_GT(at({0.55f, -1.2f, 0.f}), 20) << "the large disc keeps its own size";
  // If the large drop's scale were used for the whole draw, this point would be inside the disc
  // and lit.
  EXPECT_LT(at({1.2f + 0.55f, 1.5f, 0.f}), 10) << "the small disc keeps its own size";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A glyph added to an atlas sends only its rectangle; the rest of the GPU copy stays as it was.
TEST_F(GlRenderTest, ATextureChangedInARegionShowsTheChangeThereAndKeepsTheRest) {
  // Leaves the screen list as the only thing drawn.
  camera->SetEnabled(false);
  std::vector<uint8_t> pixels(16 * 16 * 4, 0);
  // Sets each texel's alpha, its fourth byte, making the image opaque black.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  auto texture = Texture::Create(16, 16, pixels, "atlas");
  // Nearest sampling keeps each texel's 4 x 4 block one pure value; linear filtering would mix the
  // 255s with the zeros around them.
  texture->linearFilter = false;
  const auto show = [&] {
    ScreenDrawList list;
    list.AddQuad(texture, {0, 0}, {64, 64}, {0, 0}, {1, 1}, Color::White());  // 4 screen pixels a texel
    scene->System<RenderSystem>().SubmitScreen(std::move(list));
    scene->Step(0.02f);
  };
  // The first showing puts the all-black image on the GPU, so the second has an existing copy to
  // update.
  show();
  // The region is x, y, width, height: columns 5 to 7, rows 9 and 10. The vector returned is still
  // the whole image, so the writes below index full rows of 16; the first goes to byte (9 * 16 +
  // 5) * 4 = 596.
  std::vector<uint8_t>& changed = texture->mutablePixels({5, 9, 3, 2});
  for (int y = 9; y < 11; ++y)
    for (int x = 5; x < 8; ++x) changed[static_cast<size_t>((y * 16 + x) * 4)] = 255;
  show();

  int w = 0, h = 0;
  const auto screen = backend->ReadPixels(nullptr, w, h);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 5 && x < 8 && y >= 9 && y < 11;
      // Samples inside each texel's block: texel 5 covers pixels 20 to 23 and is read at 22.
      EXPECT_EQ(PixelAt(screen, w, x * 4 + 2, y * 4 + 2)[0], inside ? 255 : 0) << "texel " << x << ", " << y;
    }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A prepared draw builds what its target needs and leaves nothing on it or on the screen.
TEST_F(GlRenderTest, PreparedDrawsShowNothing) {
  auto target = Texture::CreateRenderTarget(32, 48, "field", TextureFormat::Rgba16F);
  auto field = Material::Create(ShaderKind::WaterDropField);
  field->SetFloat("_FieldStrength", 1.f);
  auto combine = Material::Create(ShaderKind::WaterCombine);
  combine->SetTexture("_MainTex", target);
  RenderSystem& render = scene->System<RenderSystem>();
  render.Prepare({.texture = target, .mesh = MeshPrimitives::Quad(), .material = field});
  // No texture is named here, so this draw is for the screen; the 16 x 16 plane would show at the
  // pixels checked below if it were really drawn.
  render.Prepare({.mesh = MeshPrimitives::Plane({16.f, 16.f}), .material = combine});
  render.Prepare({.texture = Texture::Create(4, 4, std::vector<uint8_t>(64, 255), "picture")});
  // Three requests, and at most one is made in a frame, so three steps empty the queue.
  for (int frame = 0; frame < 3; ++frame) scene->Step(0.02f);
  EXPECT_EQ(render.pendingPreparations(), 0u);

  int w = 0, h = 0;
  const auto screen = backend->ReadPixels(nullptr, w, h);
  for (const auto& [x, y] : {std::pair{32, 48}, std::pair{5, 5}, std::pair{60, 90}})
    EXPECT_NEAR(PixelAt(screen, w, x, y)[2], 153, 2) << "the clear colour at " << x << ", " << y;
  const auto fieldPixels = backend->ReadPixels(target.get(), w, h);
  // The target's middle, where a drop drawn at this strength would show.
  EXPECT_EQ(PixelAt(fieldPixels, w, 16, 24), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A texture already on the GPU costs its preparation nothing, so the next one is made in the same
// frame: a level's fade re-queues what earlier levels made.
TEST_F(GlRenderTest, APreparationAlreadyMadeGivesItsFrameToTheNext) {
  RenderSystem& render = scene->System<RenderSystem>();
  auto made = Texture::Create(4, 4, std::vector<uint8_t>(64, 255), "made");
  // Uploads this texture, so the second request for it below finds it already there.
  render.Prepare({.texture = made});
  scene->Step(0.02f);
  ASSERT_EQ(render.pendingPreparations(), 0u);
  render.Prepare({.texture = made});
  render.Prepare({.texture = Texture::Create(4, 4, std::vector<uint8_t>(64, 255), "new")});
  render.Prepare({.texture = Texture::Create(4, 4, std::vector<uint8_t>(64, 255), "later")});
  // The queue holds made, new and later. Passing over the first leaves time for the second, so one
  // remains; had the first used up the frame, two would.
  scene->Step(0.02f);
  EXPECT_EQ(render.pendingPreparations(), 1u) << "the made one passed over, the new one made, one a frame";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The longer side is rounded up to a power of two, then capped: 960 gives 1024, 300 gives 512, and
// 3840 would give 4096 but stops at 2048. An exact power such as 1024 stays as it is. The function
// is static, so no window or backend is needed.
TEST(GlShadowMapSize, FollowsTheViewsLongerSideUpToTheLargest) {
  struct Case {
    int width, height, largest, size;
  };
  for (const Case& c : {Case{540, 960, 2048, 1024}, Case{960, 540, 2048, 1024}, Case{1080, 1920, 2048, 2048},
                        Case{2160, 3840, 2048, 2048}, Case{200, 300, 2048, 512}, Case{540, 960, 256, 256},
                        Case{1024, 600, 4096, 1024}})
    EXPECT_EQ(GlBackend::ShadowMapSize(c.width, c.height, c.largest), c.size)
        << c.width << " x " << c.height << " up to " << c.largest;
}

}  // namespace
}  // namespace hs
