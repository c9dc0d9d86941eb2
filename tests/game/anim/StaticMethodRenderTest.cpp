/*
 * Checks the helpers that move a mesh's drawing from a transform to a child and back, pick out
 * light-object materials, and copy a render target into a plain texture. Every test starts from a
 * fresh scene with one cube on layer 7, drawn with two materials. A log sink collects the
 * warnings, so a refusal shows both in its null result and in the logged text.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "game/anim/StaticMethodRender.h"
#include "game/model/TamsoToon.h"

namespace hs {
namespace {

class StaticMethodRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink writes into this fixture through the captured pointer, so TearDown has to remove it
    // by its token; left in place, a later warning would reach a destroyed vector.
    token = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    blade = scene.CreateGameObject("blade");
    // An explicit layer lets the extract test see that the new child takes its parent's layer.
    blade->SetLayer(7);
    blade->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    blade->AddComponent<MeshRenderer>()->SetSharedMaterials({metal, toon});
  }
  void TearDown() override { Log::RemoveSink(token); }

  Scene scene;
  GameObject* blade = nullptr;
  // Mesh and materials are kept here because the tests compare shared pointers: the very same
  // objects must arrive, in the same order, and not equal copies.
  std::shared_ptr<Mesh> mesh = MeshPrimitives::Cube();
  std::shared_ptr<Material> metal = Material::Create(ShaderKind::ToonMetal);
  std::shared_ptr<Material> toon = Material::Create(ShaderKind::Toon);
  std::vector<std::string> warnings;
  int token = 0;
};

TEST_F(StaticMethodRenderTest, ExtractThenRestoreLeavesTheSameLookAndAnEmptyGraphicChild) {
  MeshRenderer* child = StaticMethod::ExtractGraphicAsChild(blade->transform());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->gameObject()->name(), "graphic");
  EXPECT_EQ(child->transform()->parent(), blade->transform());
  EXPECT_EQ(child->gameObject()->layer(), 7);
  EXPECT_EQ(blade->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(blade->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(child->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  EXPECT_EQ(child->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{metal, toon}));

  // Works on what the extraction left, so the order matters: the blade no longer has a renderer of
  // its own, which restoring requires. The child object survives and loses its drawing components.
  MeshRenderer* restored = StaticMethod::RestoreGraphicAsSelf(blade->transform());
  ASSERT_EQ(restored, blade->GetComponent<MeshRenderer>());
  EXPECT_EQ(blade->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  EXPECT_EQ(restored->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{metal, toon}));
  ASSERT_EQ(blade->transform()->childCount(), 1);
  GameObject* graphic = blade->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(graphic->name(), "graphic");
  EXPECT_EQ(graphic->components().size(), 1u) << "only its Transform is left";
  EXPECT_TRUE(warnings.empty());
}

// Three refused calls log one warning each, in call order: no renderer to extract, a renderer
// already present, and none below to restore from. The first must also add no child.
TEST_F(StaticMethodRenderTest, RefusalsWarnAndReturnNothing) {
  GameObject* empty = scene.CreateGameObject("empty");
  EXPECT_EQ(StaticMethod::ExtractGraphicAsChild(empty->transform()), nullptr);
  EXPECT_EQ(empty->transform()->childCount(), 0);
  EXPECT_EQ(StaticMethod::RestoreGraphicAsSelf(blade->transform()), nullptr) << "it already draws";
  EXPECT_EQ(StaticMethod::RestoreGraphicAsSelf(empty->transform()), nullptr) << "nothing below draws";
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "추출할 메쉬렌더러가 없습니다.");
  EXPECT_EQ(warnings[1], "이미 메쉬렌더러를 가지고있는 transform입니다.");
}

TEST_F(StaticMethodRenderTest, LightObjectMaterialsAreTheMarkedOnesThatHaveTheProperty) {
  auto lit = Material::Create(ShaderKind::Toon);
  StaticMethod::TamsoToon(lit).SetIsLightObject(true);
  auto* renderer = blade->GetComponent<MeshRenderer>();
  // Of the three, toon is unmarked and metal has another shader, so just index 1 is expected. The
  // result is compared with the renderer's list, read after the call, and not with lit.
  renderer->SetSharedMaterials({toon, lit, metal});
  const auto found = StaticMethod::GetLightObjectMaterials(renderer);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], renderer->sharedMaterials()[1]) << "the renderer's own instance of it";
  EXPECT_TRUE(StaticMethod::TamsoToon(found[0]).IsLightObject());
  EXPECT_TRUE(StaticMethod::GetLightObjectMaterials(nullptr).empty());
}

// Bytes 0 and 3 are the first pixel's red and alpha. Red 200 comes through unchanged, while alpha
// 0 reads back as 255. The source is still the active render target after the call.
TEST_F(StaticMethodRenderTest, ToTextureCopiesTheRenderTargetAndMakesItActive) {
  auto target = Texture::CreateRenderTarget(4, 2, "preview");
  target->mutablePixels()[0] = 200;  // what the headless backend reads back
  target->mutablePixels()[3] = 0;
  auto copy = StaticMethod::ToTexture(target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_FALSE(copy->isRenderTarget());
  EXPECT_EQ(copy->pixels()[0], 200);
  EXPECT_EQ(copy->pixels()[3], 255) << "an RGB copy reads as opaque";
  EXPECT_EQ(scene.System<RenderSystem>().activeRenderTarget(), target);
}

}  // namespace
}  // namespace hs
