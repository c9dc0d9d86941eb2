/*
 * Checks two wrappers that give game names to shader properties, one for toon materials and one
 * for metal and water-combine ones. Most tests write through a wrapper and read the raw property
 * back by name, so a changed property name or threshold fails here. TamsoToon holds the material
 * it was built with, while TamsoMetal takes one on each call. Both are also read with a null
 * material and must answer zero or false.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/model/TamsoMetal.h"
#include "game/model/TamsoToon.h"

namespace hs {
namespace {

TEST(TamsoToonTest, WrongEffectCountsOnlyExactlyOne) {
  TamsoToon toon(Material::Create(ShaderKind::Toon));
  // 0.99 must still read as off: the effect counts only at exactly 1, and the bool setter writes 0
  // or 1 into that same value.
  toon.SetWrongEffectPerone(0.99f);
  EXPECT_FALSE(toon.WrongEffect());
  toon.SetWrongEffectPerone(1.f);
  EXPECT_TRUE(toon.WrongEffect());
  toon.SetWrongEffect(false);
  EXPECT_EQ(toon.WrongEffectPerone(), 0.f);
  toon.SetWrongEffect(true);
  EXPECT_EQ(toon.WrongEffectPerone(), 1.f);
}

TEST(TamsoToonTest, FlagsReadAsIntegersEqualToOne) {
  auto mat = Material::Create(ShaderKind::Toon);
  TamsoToon toon(mat);
  toon.SetUseEmission(true);
  toon.SetIsLightObject(true);
  EXPECT_EQ(mat->GetInt("_Emission"), 1);
  EXPECT_EQ(mat->GetInt("_LightObject"), 1);
  // 2 is nonzero yet must read false, because the flag is on only when the integer equals 1.
  mat->SetInt("_LightObject", 2);
  EXPECT_FALSE(toon.IsLightObject());
  EXPECT_FALSE(TamsoToon(nullptr).UseEmission()) << "no material reads false";
}

class RoutineOwner final : public ComponentT<RoutineOwner> {};

TEST(TamsoToonTest, EmissionRampClampsTheCurveAndEndsWhereTimeReachesOne) {
  Scene scene;
  auto* owner = scene.CreateGameObject("owner")->AddComponent<RoutineOwner>();
  auto mat = Material::Create(ShaderKind::Toon);
  TamsoToon toon(Material::Create(ShaderKind::Toon));
  toon.SetEmissionPerone(0.7f);
  // From -0.5 to 1.5: clamped to 0 early and to 1 at the end.
  RoutineHandle ramp = owner->StartRoutine(
      TamsoToon::EmissionRoutine(mat, AnimationCurve::Linear(0.f, -0.5f, 1.f, 1.5f), 0.25f, 0.1f));
  std::vector<float> written;
  // The 40-frame cap makes a ramp that never ends fail below instead of hanging the test.
  for (int frame = 0; frame < 40 && ramp.IsRunning(); ++frame) {
    scene.Step(0.05f);
    written.push_back(mat->GetFloat("_EmissionPerone"));
  }
  EXPECT_FALSE(ramp.IsRunning());
  ASSERT_GE(written.size(), 5u);
  // 0.35 s in all is 7 frames of 0.05 s; the bound of 9 leaves two spare.
  EXPECT_LE(written.size(), 9u) << "0.1 s delay and a 0.25 s ramp at 0.05 s frames";
  EXPECT_EQ(written.front(), 0.f);
  EXPECT_EQ(written.back(), 1.f);
  for (float w : written) {
    EXPECT_GE(w, 0.f);
    EXPECT_LE(w, 1.f);
  }
  EXPECT_FLOAT_EQ(toon.EmissionPerone(), 0.7f) << "the ramp writes the material it was given";
  toon.InitializeEmission();
  EXPECT_EQ(toon.EmissionPerone(), 0.f);
}

TEST(TamsoMetalTest, ReadsAndWritesTheMetalVocabulary) {
  auto mat = Material::Create(ShaderKind::ToonMetal);
  TamsoMetal::SetMetalColor(mat, Color(0.2f, 0.4f, 0.6f));
  TamsoMetal::SetMetalHeatingPerone(mat, 0.3f);
  TamsoMetal::SetMetalGlowPerone(mat, 0.8f);
  EXPECT_EQ(mat->color(), Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(mat->GetFloat("_HeatingPerone"), 0.3f);
  EXPECT_EQ(mat->GetFloat("_GlowPerone"), 0.8f);
  EXPECT_EQ(TamsoMetal::GetMetalHeatingPerone(mat), 0.3f);
  EXPECT_EQ(TamsoMetal::GetMetalGlowPerone(mat), 0.8f);
  EXPECT_EQ(TamsoMetal::GetMetalHeatingPerone(nullptr), 0.f);
}

TEST(TamsoMetalTest, PlacesTheCombinedMoltenMetalAtTheDropsOrThePlane) {
  auto combine = Material::Create(ShaderKind::WaterCombine);
  EXPECT_TRUE(TamsoMetal::IsMetalAtDropDepth(combine)) << "the combine shader's own default";
  TamsoMetal::SetMetalAtDropDepth(combine, false);
  EXPECT_EQ(combine->GetFloat("_DropDepth"), 0.f);
  EXPECT_FALSE(TamsoMetal::IsMetalAtDropDepth(combine));
  TamsoMetal::SetMetalAtDropDepth(combine, true);
  EXPECT_EQ(combine->GetFloat("_DropDepth"), 1.f);
  // Writing to null must do nothing, so the read after it is false even though true was asked for.
  TamsoMetal::SetMetalAtDropDepth(nullptr, true);
  EXPECT_FALSE(TamsoMetal::IsMetalAtDropDepth(nullptr));
}

}  // namespace
}  // namespace hs
