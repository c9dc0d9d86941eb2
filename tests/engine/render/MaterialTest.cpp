/*
 * Checks how materials store properties, take defaults from their shader and change version, and
 * how renderers share materials or make their own. The first cases work on a Material alone. The
 * later ones use a fixture whose renderers all start with one shared material, and compare
 * pointers and values after calls to material(), which gives a renderer its own instance. Nothing
 * is drawn, so the results come from the objects' state alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

TEST(MaterialTest, StoresEveryKindOfPropertyAndReadsMissingOnesAsZero) {
  auto mat = Material::Create(ShaderKind::Unlit, "m");
  auto texture = Texture::Create(1, 1, {1, 2, 3, 4});
  mat->SetFloat("_FillPerone", 0.25f);
  mat->SetInt("_Emission", 1);
  mat->SetColor("_LineColor1", Color(0.1f, 0.2f, 0.3f, 0.4f));
  mat->SetTexture("_MainTex", texture);
  // No shader here needs to know the name: an undeclared property is stored and read back like the
  // others.
  mat->SetFloat("_NotInAnyShader", 7.f);

  EXPECT_FLOAT_EQ(mat->GetFloat("_FillPerone"), 0.25f);
  EXPECT_EQ(mat->GetInt("_Emission"), 1);
  EXPECT_EQ(mat->GetColor("_LineColor1"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(mat->GetTexture("_MainTex"), texture);
  EXPECT_EQ(mat->mainTexture(), texture);
  EXPECT_TRUE(mat->HasProperty("_NotInAnyShader"));
  EXPECT_FLOAT_EQ(mat->GetFloat("_NotInAnyShader"), 7.f);

  // Flags are often written as floats and read as ints, and the other way round.
  EXPECT_FLOAT_EQ(mat->GetFloat("_Emission"), 1.f);
  mat->SetFloat("_Flag", 1.f);
  EXPECT_EQ(mat->GetInt("_Flag"), 1);

  EXPECT_FALSE(mat->HasProperty("_Missing"));
  EXPECT_FLOAT_EQ(mat->GetFloat("_Missing"), 0.f);
  EXPECT_EQ(mat->GetInt("_Missing"), 0);
  // A missing colour is fully transparent black, with alpha 0 as well.
  EXPECT_EQ(mat->GetColor("_Missing"), Color(0, 0, 0, 0));
  EXPECT_EQ(mat->GetTexture("_Missing"), nullptr);
  // A value of another kind reads as nothing rather than as garbage.
  EXPECT_EQ(mat->GetColor("_FillPerone"), Color(0, 0, 0, 0));
}

TEST(MaterialTest, ShaderDeclaresItsPropertiesWithDefaults) {
  struct Case {
    ShaderKind kind;
    const char* property;
    bool declared;
  };
  // Creating a material fills in what its shader declares, so HasProperty answers before anything
  // is written. The last two rows name a property those shaders do not declare.
  const Case cases[] = {
      {ShaderKind::ToonMetal, "_HeatingPerone", true}, {ShaderKind::ToonMetal, "_GlowPerone", true},
      {ShaderKind::ToonMetal, "_IsOreColor", true},    {ShaderKind::Toon, "_LightObject", true},
      {ShaderKind::Toon, "_WrongEffectPerone", true},  {ShaderKind::Liquid, "_WobbleX", true},
      {ShaderKind::FillBar, "_InCompleteColor", true}, {ShaderKind::TwoColorLine, "_LineColor2", true},
      {ShaderKind::Unlit, "_HeatingPerone", false},    {ShaderKind::Toon, "_HeatingPerone", false},
  };
  for (const Case& c : cases) {
    auto mat = Material::Create(c.kind);
    EXPECT_EQ(mat->HasProperty(c.property), c.declared) << mat->shader()->name() << " " << c.property;
  }
  EXPECT_FLOAT_EQ(Material::Create(ShaderKind::ToonMetal)->GetFloat("_HeatingPerone"), 0.f);
  // Lookup by name and by kind must lead to the same shader object, and an unknown name gives
  // null.
  EXPECT_EQ(Shader::Find("Hearthsmith/Liquid"), Shader::Find(ShaderKind::Liquid));
  EXPECT_EQ(Shader::Find("Nope"), nullptr);
}

TEST(MaterialTest, SwitchingShaderKeepsValuesAndAddsNewDefaults) {
  auto mat = Material::Create(ShaderKind::Unlit);
  mat->SetColor(Color(1, 0, 0, 1));
  // The colour written under the first shader survives the switch, while _GlowPerone, which nobody
  // has written, appears through the new shader's defaults.
  mat->SetShader(Shader::Find(ShaderKind::ToonMetal));
  EXPECT_EQ(mat->color(), Color(1, 0, 0, 1));
  EXPECT_TRUE(mat->HasProperty("_GlowPerone"));
  EXPECT_EQ(mat->blendMode(), BlendMode::Opaque);
  // A blend mode set on the material takes precedence over the one it had from the shader.
  mat->SetBlendMode(BlendMode::Additive);
  EXPECT_EQ(mat->blendMode(), BlendMode::Additive);
}

// The GL backend keeps a program's uniforms while (material address, version) stays the same, so
// a material made where a freed one lived, with the same history of writes, must not look alike.
TEST(MaterialTest, VersionsDifferBetweenMaterialsAndChangeOnEveryWrite) {
  uint64_t firstVersion = 0;
  {
    // The inner block frees this material before the next one is made, so the second may get the
    // same address. Both have been written exactly once when compared; a counter starting afresh
    // in each material would give them equal versions.
    auto first = Material::Create(ShaderKind::Toon);
    first->SetFloat("_EmissionPerone", 0.5f);
    firstVersion = first->version();
  }
  auto second = Material::Create(ShaderKind::Toon);
  second->SetFloat("_EmissionPerone", 0.25f);
  EXPECT_NE(second->version(), firstVersion);

  const uint64_t before = second->version();
  second->SetColor("_MainColor", Color(1, 0, 0, 1));
  EXPECT_NE(second->version(), before);
  // Sharing a version is harmless while the values are equal, and the two addresses still differ.
  // The first write to the copy has to separate the versions.
  const auto copy = Material::CreateInstance(*second);
  EXPECT_EQ(copy->version(), second->version()) << "the same values under the same version";
  copy->SetFloat("_EmissionPerone", 1.f);
  EXPECT_NE(copy->version(), second->version());
}

class RendererMaterialTest : public ::testing::Test {
 protected:
  // Each renderer made here points at the same shared material, so a write that reaches the wrong
  // renderer can be seen in the others.
  MeshRenderer* MakeRenderer(const char* name) {
    GameObject* o = scene.CreateGameObject(name);
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    return r;
  }
  Scene scene;
  // Made anew for each case, so edits to it do not carry over.
  std::shared_ptr<Material> shared = Material::Create(ShaderKind::ToonMetal, "metal");
};

TEST_F(RendererMaterialTest, InstanceIsMadeOnceAndChangesOnlyItsRenderer) {
  MeshRenderer* a = MakeRenderer("a");
  MeshRenderer* b = MakeRenderer("b");
  EXPECT_FALSE(a->HasInstanceMaterial());
  // Asking for material() is what creates the private copy; sharedMaterial() only reports what is
  // in use.
  auto instance = a->material();
  EXPECT_NE(instance, shared);
  EXPECT_EQ(a->material(), instance) << "the second call reuses the instance";
  EXPECT_EQ(a->sharedMaterial(), instance) << "the instance is what the renderer now draws";
  EXPECT_EQ(instance->name(), "metal (Instance)");

  instance->SetFloat("_HeatingPerone", 1.f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_HeatingPerone"), 0.f);
  EXPECT_EQ(b->sharedMaterial(), shared);

  // The instance took its values when it was made, so later edits to the shared material pass it
  // by.
  shared->SetFloat("_GlowPerone", 0.5f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_GlowPerone"), 0.5f) << "shared edits reach every holder";
  EXPECT_FLOAT_EQ(instance->GetFloat("_GlowPerone"), 0.f) << "but not an instance made before";

  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->HasInstanceMaterial());
  // The local variable still holds the old instance, so its address cannot be reused and unequal
  // pointers really mean a new object.
  EXPECT_NE(a->material(), instance) << "after a shared assignment the next instance is new";
}

TEST_F(RendererMaterialTest, CopiedRendererMakesItsOwnInstance) {
  MeshRenderer* original = MakeRenderer("bowl");
  original->material()->SetFloat("_HeatingPerone", 0.5f);
  GameObject* copy = Instantiate(original->gameObject());
  auto* copied = copy->GetComponent<MeshRenderer>();
  // The copy begins with the very material the original uses, its instance included, without
  // counting it as its own. Its first call to material() therefore has to make another, or the
  // write of 1 below would replace the original's 0.5.
  EXPECT_EQ(copied->sharedMaterial(), original->sharedMaterial()) << "a copy starts with the same look";
  copied->material()->SetFloat("_HeatingPerone", 1.f);
  EXPECT_FLOAT_EQ(original->sharedMaterial()->GetFloat("_HeatingPerone"), 0.5f)
      << "copies never write into each other";
}

TEST_F(RendererMaterialTest, MaterialsGivesInstancesOfEverySlot) {
  MeshRenderer* r = MakeRenderer("multi");
  auto second = Material::Create(ShaderKind::Toon);
  // An empty slot stays null in the result instead of getting an instance, and the list keeps its
  // length, so slot numbers still match.
  r->SetSharedMaterials({shared, second, nullptr});
  const auto instances = r->materials();
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_NE(instances[0], shared);
  EXPECT_NE(instances[1], second);
  EXPECT_EQ(instances[2], nullptr);
  EXPECT_TRUE(r->HasInstanceMaterial(1));
}

}  // namespace
}  // namespace hs
