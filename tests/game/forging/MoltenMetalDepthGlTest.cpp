// The pouring step's combine pair (the content's own camera and plane) drawn through SDL's
// offscreen driver, over a bench with an ore lump on it and the combine plane laid over a mold top
// that stands higher than the lump, as the step lays it. Puddles of drops lie on the bench around
// the lump: the metal must be depth-tested where the drops are, not where the plane is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/forging/PouringBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/common/LayerManager.h"
#include "tests/support/OffscreenGlScene.h"

namespace hs {
namespace {

constexpr int kWidth = 270, kHeight = 480;
constexpr int kWaterDropLayer = 12;
constexpr float kMoldTop = 0.5f;  // the plane's height; the lump's top is lower
constexpr Vector3 kOreCentre{-0.8f, 0.18f, 0.f};
constexpr Vector3 kOreSize{0.5f, 0.36f, 0.4f};

class MoltenMetalDepthGlTest : public testing::OffscreenGlScene {
 protected:
  MoltenMetalDepthGlTest() : OffscreenGlScene(kWidth, kHeight) {}
  void SetUp() override {
    // The window keeps the game's multisampling, on the screen and on render targets alike.
    OffscreenGlScene::SetUp();
    if (!window) return;
    GameObject* cameraObject = scene->CreateGameObject("Main Camera");
    cameraObject->transform()->SetPosition({0.f, 4.6f, -5.4f});  // the bench view
    cameraObject->transform()->SetLocalEulerAngles({36.f, 0.f, 0.f});
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    GameObject* sun = scene->CreateGameObject("Light");
    sun->transform()->SetLocalEulerAngles({55.f, -35.f, 0.f});
    sun->AddComponent<Light>();

    auto* layers = scene->CreateGameObject("LayerManager")->AddComponent<LayerManager>();
    layers->waterDropLayerMask = LayerBit(kWaterDropLayer);
    const content::WaterDropCombineSystem combine = content::BuildWaterDropCombineSystem(*camera, *layers);
    combine.camera->SetEnabled(true);
    plane = combine.plane;
    plane->SetEnabled(true);
    plane->transform()->SetPosition({0.f, kMoldTop + 0.02f, 0.f});

    bench = AddBox("Bench", {0.f, -0.2f, 1.f}, {6.f, 0.4f, 5.f}, Color(0.45f, 0.3f, 0.2f));
    ore = AddBox("Ore", kOreCentre, kOreSize, Color(0.5f, 0.5f, 0.55f));
    ore->castShadows = false;  // so hiding it changes only the pixels it covers
  }

  MeshRenderer* AddBox(const char* name, Vector3 centre, Vector3 size, Color color) {
    GameObject* o = scene->CreateGameObject(name);
    o->transform()->SetPosition(centre);
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube(size));
    auto material = Material::Create(ShaderKind::Toon);
    material->SetColor("_MainColor", color);
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  // Seven resting drops a drop apart around `centre` on the bench, their discs facing the camera at
  // the size a spread drop's graphic has in the game.
  GameObject* AddPuddle(Vector3 centre) {
    GameObject* puddle = scene->CreateGameObject("Puddle");
    auto field = Material::Create(ShaderKind::WaterDropField);
    const Vector3 offsets[] = {{0.f, 0.f, 0.f},      {0.1f, 0.f, 0.f},     {-0.1f, 0.f, 0.f},
                               {0.05f, 0.f, 0.09f},  {-0.05f, 0.f, 0.09f}, {0.05f, 0.f, -0.09f},
                               {-0.05f, 0.f, -0.09f}};
    for (const Vector3& offset : offsets) {
      GameObject* disc = scene->CreateGameObject("Drop", puddle->transform());
      disc->SetLayer(kWaterDropLayer);
      const Vector3 at = centre + offset + Vector3(0.f, 0.05f, 0.f);
      disc->transform()->SetPositionAndRotation(at, LookRotation(camera->transform()->position() - at));
      disc->transform()->SetLocalScale(Vector3(0.34f));
      disc->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Quad());
      auto* renderer = disc->AddComponent<MeshRenderer>();
      renderer->SetSharedMaterial(field);
      renderer->castShadows = false;
    }
    scene->Step(1.f / 60.f);  // the drop camera matches the screen and hands its target to the plane
    return puddle;
  }

  std::vector<uint8_t> Draw(const std::vector<Renderer*>& hidden) {
    for (Renderer* r : hidden) r->SetEnabled(false);
    scene->System<RenderSystem>().Render();
    for (Renderer* r : hidden) r->SetEnabled(true);
    int w = 0, h = 0;
    return backend->ReadPixels(nullptr, w, h);
  }
  // The pixels where two frames differ.
  static std::vector<bool> Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<bool> changed(a.size() / 4);
    for (size_t i = 0; i < changed.size(); ++i)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(a[i * 4 + c] - b[i * 4 + c]) > 8) changed[i] = true;
    return changed;
  }
  static int Count(const std::vector<bool>& pixels, const std::vector<bool>* within = nullptr) {
    int n = 0;
    for (size_t i = 0; i < pixels.size(); ++i) n += pixels[i] && (!within || (*within)[i]);
    return n;
  }

  Camera* camera = nullptr;
  MeshRenderer* plane = nullptr;
  MeshRenderer* bench = nullptr;
  MeshRenderer* ore = nullptr;
};

struct OreCase {
  const char* name;
  Vector3 puddle;
  float dropDepth;  // the plane's _DropDepth
  bool shownOverTheOre;
};

// At the plane's depth (while the drops gather), all the metal shows over the lower lump.
TEST_F(MoltenMetalDepthGlTest, TheOreHidesMetalBehindItAndNotMetalInFrontOfIt) {
  for (const OreCase& c : {OreCase{"behind the lump", {-0.8f, 0.f, 0.42f}, 1.f, false},
                           OreCase{"in front of the lump", {-0.8f, 0.f, -0.3f}, 1.f, true},
                           OreCase{"behind the lump, at the plane", {-0.8f, 0.f, 0.42f}, 0.f, true}}) {
    SCOPED_TRACE(c.name);
    plane->sharedMaterial()->SetFloat("_DropDepth", c.dropDepth);
    GameObject* puddle = AddPuddle(c.puddle);
    const std::vector<uint8_t> all = Draw({}), dry = Draw({plane});
    const std::vector<bool> orePixels = Changed(dry, Draw({plane, ore}));
    const std::vector<bool> metal = Changed(all, dry);
    const std::vector<bool> metalWithoutOre = Changed(Draw({ore}), Draw({ore, plane}));
    ASSERT_GT(Count(metalWithoutOre, &orePixels), 150) << "the puddle lies where the lump covers the view";
    if (c.shownOverTheOre)
      EXPECT_GT(Count(metal, &orePixels), Count(metalWithoutOre, &orePixels) * 9 / 10);
    else
      EXPECT_LT(Count(metal, &orePixels), 10);
    DestroyImmediate(puddle);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The drops' discs face the camera through their centres; metal drawn at those depths would sink
// into the bench the drops lie on and lose the puddle's near edge.
TEST_F(MoltenMetalDepthGlTest, APuddleOnTheOpenBenchShowsWhole) {
  AddPuddle({0.6f, 0.f, 0.3f});
  const int onBench = Count(Changed(Draw({}), Draw({plane})));
  const int inTheAir = Count(Changed(Draw({bench}), Draw({bench, plane})));
  ASSERT_GT(inTheAir, 300);
  EXPECT_GT(onBench, inTheAir * 97 / 100);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace hs
