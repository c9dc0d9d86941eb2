// The render system on the headless backend: camera order, culling, screen lists, and proof that
// a headless run never touches GL.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

namespace hs {
namespace {

// The cases build cameras and renderers in a scene, step it and then look at the recorded passes
// or at the headless backend's counters. All cubes share one mesh and one material.
class RenderSystemTest : public ::testing::Test {
 protected:
  // Without recording, the headless backend gets no built passes and lastPasses has nothing for
  // the cases to inspect.
  RenderSystemTest() { render.SetRecordHeadlessPasses(true); }
  Camera* AddCamera(const char* name, int depth, bool toTexture = false) {
    GameObject* o = scene.CreateGameObject(name);
    // Ten units back along z, looking towards +z, so objects left at the origin are in front of
    // the camera.
    o->transform()->SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->depth = depth;
    if (toTexture) camera->targetTexture = Texture::CreateRenderTarget(64, 64);
    return camera;
  }
  MeshRenderer* AddCube(const char* name, int layer) {
    GameObject* o = scene.CreateGameObject(name);
    o->SetLayer(layer);
    o->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(metal);
    return r;
  }
  Scene scene;
  // The reference is taken from scene during construction, so scene must stay declared above it.
  // The constructor body relies on it too.
  RenderSystem& render = scene.System<RenderSystem>();
  std::shared_ptr<Mesh> cube = MeshPrimitives::Cube();
  std::shared_ptr<Material> metal = Material::Create(ShaderKind::ToonMetal);
};

TEST_F(RenderSystemTest, RenderTargetCamerasFirstThenByDepth) {
  // The cameras are added out of drawing order, so creation order cannot pass by luck. The preview
  // has the highest depth, yet comes first because it draws to a texture, and the disabled camera
  // gets no pass at all.
  Camera* overlay = AddCamera("Overlay", 5);
  Camera* main = AddCamera("Main Camera", 0);
  Camera* preview = AddCamera("Preview", 10, true);
  Camera* off = AddCamera("Off", -3);
  off->SetEnabled(false);
  scene.Step(0.02f);
  ASSERT_EQ(render.lastPassCount(), 3u);
  EXPECT_EQ(render.lastPasses()[0].camera, preview);
  EXPECT_EQ(render.lastPasses()[1].camera, main);
  EXPECT_EQ(render.lastPasses()[2].camera, overlay);
  EXPECT_EQ(render.lastPasses()[0].target, preview->targetTexture);
  EXPECT_EQ(render.lastPasses()[0].width, 64);
}

TEST_F(RenderSystemTest, CamerasDrawOnlyEnabledRenderersOnTheirLayers) {
  Camera* main = AddCamera("Main Camera", 0);
  Camera* preview = AddCamera("Preview", 1, true);
  // Bit 9 is the only one in which the masks differ in favour of the preview, so each cube can be
  // seen by just one camera.
  main->cullingMask = ~(1u << 9);
  preview->cullingMask = 1u << 9;
  AddCube("prop", 0);
  AddCube("previewed", 9);
  MeshRenderer* hidden = AddCube("disabled", 0);
  hidden->SetEnabled(false);
  AddCube("inactive", 0)->gameObject()->SetActive(false);
  scene.Step(0.02f);
  // The preview is pass 0 despite its greater depth, again because of its texture target.
  const CameraPass& previewPass = render.lastPasses()[0];
  const CameraPass& mainPass = render.lastPasses()[1];
  // Of the three cubes on layer 0, one has its renderer disabled and one its object inactive,
  // which leaves a single draw.
  ASSERT_EQ(mainPass.opaque.size(), 1u);
  ASSERT_EQ(previewPass.opaque.size(), 1u);
  EXPECT_EQ(mainPass.opaque[0].mesh, cube.get());
  EXPECT_TRUE(mainPass.hasShadowCasters);
}

TEST_F(RenderSystemTest, TransparentAndDynamicDrawsAreSortedBackToFront) {
  AddCamera("Main Camera", 0);
  auto glass = Material::Create(ShaderKind::Unlit);
  glass->SetBlendMode(BlendMode::Alpha);
  // From the camera at z = -10 these lie at depths 12, 18 and 15, so neither their creation order
  // nor its reverse is the expected 18, 15, 12.
  for (float z : {2.f, 8.f, 5.f}) {
    MeshRenderer* r = AddCube("glass", 0);
    r->SetSharedMaterial(glass);
    r->transform()->SetPosition({0, 0, z});
  }
  GameObject* lineObject = scene.CreateGameObject("line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  line->SetSharedMaterial(Material::Create(ShaderKind::TwoColorLine));
  auto* sparks = scene.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
  sparks->SetSharedMaterial(Material::Create(ShaderKind::ParticleAdditive));
  sparks->Emit(10);
  sparks->transform()->SetPosition({0, 0, 20});
  scene.Step(0.02f);
  const CameraPass& pass = render.lastPasses()[0];
  ASSERT_EQ(pass.transparent.size(), 3u);
  EXPECT_GT(pass.transparent[0].viewDepth, pass.transparent[1].viewDepth);
  EXPECT_GT(pass.transparent[1].viewDepth, pass.transparent[2].viewDepth);
  ASSERT_EQ(pass.dynamicCount, 2u);
  // The vertex counts tell the two draws apart: ten particles of four vertices make 40, and a line
  // of two points has 4.
  EXPECT_EQ(pass.dynamics[0].geometry.vertices.size(), 40u) << "the far particles first";
  EXPECT_EQ(pass.dynamics[1].geometry.vertices.size(), 4u);
}

TEST_F(RenderSystemTest, ScreenListsAreDrawnOnceInTheFrameTheyWereSubmitted) {
  AddCamera("Main Camera", 0);
  ScreenDrawList list;
  list.AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::White());
  list.AddQuad(Texture::Create(1, 1, {255, 255, 255, 255}), {0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::White());
  render.SubmitScreen(list);
  render.SubmitScreen(list);
  scene.Step(0.02f);
  // Two submissions of a list with two quads make 4 commands. The counters add up over frames, so
  // the same 4 after the next step means that nothing was drawn again.
  EXPECT_EQ(render.headlessBackend().counters().screenCommands, 4u);
  scene.Step(0.02f);
  EXPECT_EQ(render.headlessBackend().counters().screenCommands, 4u) << "lists do not repeat";
  EXPECT_EQ(render.headlessBackend().counters().frames, 2u);
}

TEST_F(RenderSystemTest, MainLightAndTrailsAreReadEachFrame) {
  AddCamera("Main Camera", 0);
  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation({0, -1, 1}));
  sun->AddComponent<Light>()->intensity = 1.5f;
  auto* trail = scene.CreateGameObject("trail")->AddComponent<TrailRenderer>();
  // The trail is moved before each step and sampled by it, so five steps leave five points.
  for (int i = 0; i < 5; ++i) {
    trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
    scene.Step(0.02f);
  }
  EXPECT_TRUE(render.lastLighting().hasLight);
  EXPECT_FLOAT_EQ(render.lastLighting().lightIntensity, 1.5f);
  // The direction is the light's forward axis at unit length: (0, -1, 1) divided by the root of 2
  // has y = -0.707.
  EXPECT_NEAR(render.lastLighting().lightDirection.y, -std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(trail->positionCount(), 5);
}

TEST_F(RenderSystemTest, HeadlessFramesCountCamerasWithoutBuildingPasses) {
  render.SetRecordHeadlessPasses(false);
  AddCamera("Main Camera", 0);
  AddCamera("Preview", 1, true);
  AddCube("prop", 0);
  auto* trail = scene.CreateGameObject("trail")->AddComponent<TrailRenderer>();
  for (int i = 0; i < 3; ++i) {
    trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
    scene.Step(0.02f);
  }
  EXPECT_EQ(render.lastPassCount(), 0u);
  // Three frames with two cameras give 6. Cameras are still counted although no pass was built,
  // which is also why there are no mesh draws.
  EXPECT_EQ(render.headlessBackend().counters().cameraPasses, 6u);
  EXPECT_EQ(render.headlessBackend().counters().meshDraws, 0u);
  EXPECT_EQ(trail->positionCount(), 3) << "trails still sample every frame";
  render.SetRecordHeadlessPasses(true);
  // Recording takes effect with the next frame. The main camera is pass 1, after the preview with
  // its texture target, and holds the one cube.
  scene.Step(0.02f);
  ASSERT_EQ(render.lastPassCount(), 2u);
  EXPECT_EQ(render.lastPasses()[1].opaque.size(), 1u);
}

TEST_F(RenderSystemTest, HeadlessRunLoadsNoGraphicsLibrary) {
  AddCamera("Main Camera", 0);
  AddCube("prop", 0);
  for (int i = 0; i < 3; ++i) scene.Step(0.02f);
  EXPECT_TRUE(render.isHeadless());
  // One cube seen by one camera over three frames gives 3, so the check on loaded libraries
  // follows frames that really had something to draw.
  EXPECT_EQ(render.headlessBackend().counters().meshDraws, 3u);
  // The headless render library does not link GL; make sure nothing pulled a GL library in.
  std::ifstream maps("/proc/self/maps");
  // On Linux this file lists what is mapped into the process, including each shared library. If it
  // could not be read, the loop would find nothing and the case would pass without checking.
  ASSERT_TRUE(maps.good());
  std::string line;
  while (std::getline(maps, line)) {
    // The names are matched as substrings of the path, so a library is found whatever version
    // suffix its file carries.
    for (const char* library : {"libepoxy", "libGL", "libEGL", "libSDL2"})
      ASSERT_EQ(line.find(library), std::string::npos) << "loaded: " << line;
  }
}

}  // namespace
}  // namespace hs
