/*
 * Bakes sword sets from box templates and checks what the bake leaves in the scene and in the
 * components. BakeSwordSet builds the blade, mold and cutting part and traces the answer line;
 * LoadBakedSwordSet rebuilds the same state from the data BakedData returns. InitializeSwordSet
 * then readies a baked set for a level, undoing what play such as CastAway changed. The remaining
 * tests cover the completion routine, the grade queries and the catalogue check for empty answer
 * lines. Apart from the grade test, the tests bake or load a set before reading its pieces.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/model/BladeHandle.h"
#include "game/model/SimpleOutlineMaker.h"
#include "tests/game/model/ModelFixture.h"

namespace hs {
namespace {

using testing::ModelTest;

// The size is cast to int so that the counts compare with plain literals without mixing signed and
// unsigned.
template <class T>
int CountInChildren(const GameObject* root) {
  return static_cast<int>(root->GetComponentsInChildren<T>(true).size());
}

TEST_F(ModelTest, BakingTwiceLeavesOneOfEachPieceAndOnePolyline) {
  SwordSet* swordSet = MakeSwordSet();
  swordSet->BakeSwordSet();
  swordSet->BakeSwordSet();
  const GameObject* root = swordSet->gameObject();
  // The 4 is the uniqueIndex MakeSwordSet gives the item.
  EXPECT_EQ(root->name(), "SwordSet_4");
  // The three children are the pieces themselves, so the polyline has to hang below one of them
  // and not directly under the root.
  EXPECT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(CountInChildren<Blade>(root), 1);
  EXPECT_EQ(CountInChildren<BladeMold>(root), 1);
  EXPECT_EQ(CountInChildren<BladeCuttingPart>(root), 1);
  EXPECT_EQ(CountInChildren<SimpleOutlineMaker>(root), 1);
  EXPECT_EQ(CountInChildren<LineRenderer>(root), 1);
  EXPECT_TRUE(swordSet->IsBakeCompleted());
  EXPECT_FALSE(swordSet->IsAnswerLineEmpty());
  // The trace's own collider is gone; the cutting part keeps the one its bake gave it.
  EXPECT_EQ(swordSet->bladeCuttingPart->gameObject()->GetComponents<MeshCollider>().size(), 1u);
  EXPECT_EQ(swordSet->bladeCuttingPart->gameObject()->layer(), kCuttingPartLayer);
  EXPECT_EQ(swordSet->lineRendDetectLayerMask, LayerBit(kCuttingPartLayer));
  // Still 2000 after two bakes: the second one replaces the sampled points instead of adding to
  // them.
  EXPECT_EQ(swordSet->blade->randomPosOnBlade.size(), 2000u);
}

TEST_F(ModelTest, MoldDrawsInsideThenOutsideAndTheCuttingPartOutsideOnly) {
  SwordSet* swordSet = MakeSwordSet();
  swordSet->BakeSwordSet();
  const auto& mold = swordSet->bladeMold->meshRend->sharedMaterials();
  ASSERT_EQ(mold.size(), 2u);
  // The order of the slots is what counts here, inside first and outside second, so swapping them
  // fails although both materials are present.
  EXPECT_EQ(mold[0], resources->mat_swordInside);
  EXPECT_EQ(mold[1], resources->mat_swordOutside);
  const auto& part = swordSet->bladeCuttingPart->meshRend->sharedMaterials();
  ASSERT_EQ(part.size(), 1u);
  EXPECT_EQ(part[0], resources->mat_swordOutside);
  EXPECT_EQ(swordSet->LineRendOnMold_answer()->sharedMaterial(), resources->mat_swordAnswer);
}

TEST_F(ModelTest, LoadingStoredBakeResultsRebuildsTheSameTemplateWithoutTracing) {
  SwordSet* baked = MakeSwordSet();
  baked->BakeSwordSet();
  const SwordSetBakeData data = baked->BakedData();
  // A second set from the same templates that is never baked, so whatever it reports must come
  // from the stored data.
  SwordSet* loaded = MakeSwordSet();
  loaded->LoadBakedSwordSet(data);
  const SwordSetBakeData again = loaded->BakedData();
  // Compared exactly, without a tolerance, since loading hands the stored numbers back and
  // computes none of them anew.
  EXPECT_EQ(again.blade.randomPosOnBlade, data.blade.randomPosOnBlade);
  EXPECT_EQ(again.blade.handlePointLocalPosition, data.blade.handlePointLocalPosition);
  EXPECT_EQ(again.answerLine, data.answerLine);
  EXPECT_EQ(again.answerLineLocalPosition, data.answerLineLocalPosition);
  EXPECT_EQ(loaded->bladeMold->meshRend->sharedMaterials().size(), 2u);
  EXPECT_TRUE(loaded->LineRendOnMold_answer()->loop);
}

TEST_F(ModelTest, CastAwayThrowsOnceAndTheWorkingCopyIsResetForTheNextLevel) {
  SwordSet* swordSet = MakeSwordSet();
  swordSet->BakeSwordSet();
  BladeCuttingPart* part = swordSet->bladeCuttingPart.Get();
  part->CastAway();
  auto* body = part->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(part->ThisCol(), nullptr);
  // A copy taken before the second call. No frame is stepped in between, so gravity cannot change
  // the velocity and another impulse would be the only cause of a difference.
  const Vector3 thrown = body->velocity();
  EXPECT_FLOAT_EQ(thrown.y, 10.f);
  EXPECT_FLOAT_EQ(thrown.z, -10.f);
  part->CastAway();
  EXPECT_EQ(part->gameObject()->GetComponents<Rigidbody>().size(), 1u);
  EXPECT_EQ(body->velocity(), thrown) << "a second call gives no second impulse";
  EXPECT_TRUE(part->isCastAwayed);

  // Clears the thrown flag so the part can be cast away again, and puts the mold on its layer.
  swordSet->InitializeSwordSet();
  EXPECT_FALSE(part->isCastAwayed);
  EXPECT_EQ(swordSet->bladeMold->gameObject()->layer(), kMoldLayer);
  EXPECT_FALSE(swordSet->blade->meshRend->enabled()) << "the blade hides until grinding";
}

TEST_F(ModelTest, PerformanceRoutineRaisesShineAndGlowByThirdsAtHalfSecondFrames) {
  SwordSet* swordSet = MakeSwordSet();
  swordSet->BakeSwordSet();
  GameObject* handleObject = Model("handle", MeshPrimitives::Cube());
  // Model parents its objects under the inactive models root, so the handle is moved to the sword
  // set and switched on to be live during the routine.
  handleObject->transform()->SetParent(swordSet->transform());
  handleObject->SetActive(true);
  auto* handle = handleObject->AddComponent<BladeHandle>();
  swordSet->blade->equippedBladeHandle = handle;

  // The cap has to be raised before the step, or the 0.5 s frame would be shortened and the values
  // would not rise by thirds.
  scene.time().maximumDeltaTime = 1.f;  // half-second frames, unclamped
  scene.Step(0.5f);                     // the routine reads this frame time in its first step
  RoutineHandle routine = swordSet->StartRoutine(swordSet->SwordCompletedPerformanceRoutine());
  // The first sample is taken before another frame is stepped, because StartRoutine has already
  // run the first step and the value stands at 1/3.
  std::vector<float> glow{swordSet->blade->MetalGlowPerone()};
  std::vector<float> shine{handle->ShiningPerone()};
  while (routine.IsRunning()) {
    scene.Step(0.5f);
    glow.push_back(swordSet->blade->MetalGlowPerone());
    shine.push_back(handle->ShiningPerone());
    // Ends the test if the routine never finishes, instead of looping forever.
    ASSERT_LT(glow.size(), 10u);
  }
  // Each 0.5 s frame adds a third, so a full rise takes 1.5 s. The value 1 does not end the
  // routine; it runs one more step and stops at 4/3.
  const std::vector<float> expected{1.f / 3, 2.f / 3, 1.f, 4.f / 3};
  // An assertion and not an expectation, because the loop below indexes glow by the expected size.
  ASSERT_EQ(glow.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(glow[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(shine[i], expected[i]) << i;
  }
}

TEST_F(ModelTest, OnlySpecialAndBonusGradesAreSpecialOrBonus) {
  const struct {
    ItemGrade grade;
    bool special, bonus;
  } cases[] = {{ItemGrade::Normal, false, false},
               {ItemGrade::Unique, false, false},
               {ItemGrade::Special, true, false},
               {ItemGrade::Bonus, false, true}};
  for (const auto& c : cases) {
    SwordSet* swordSet = MakeSwordSet(c.grade);
    EXPECT_EQ(swordSet->IsSpecial(), c.special) << ToString(c.grade);
    EXPECT_EQ(swordSet->IsBonus(), c.bonus) << ToString(c.grade);
    EXPECT_EQ(swordSet->IsSpecialOrBonus(), c.special || c.bonus) << ToString(c.grade);
  }
}

TEST_F(ModelTest, CatalogueCheckNamesTheFirstSwordSetWithAnEmptyAnswerLine) {
  SwordSet* traced = MakeSwordSet();
  traced->BakeSwordSet();
  SwordSet* missed = MakeSwordSet();
  // Given before the bake and different from the default 4, so the check's result tells the two
  // sets apart.
  missed->GetComponent<ItemData>()->uniqueIndex = 9;
  missed->BakeSwordSet();
  // Retrace above the part: the first ray misses and the line stays empty.
  missed->nowSimpleOutlineMaker->rayStartHeight = 5.f;
  missed->nowSimpleOutlineMaker->MakeOutline();
  ASSERT_TRUE(missed->IsAnswerLineEmpty());

  ItemList list;
  list.itemDatasByGrades = {
      {ItemGrade::Normal, {traced->GetComponent<ItemData>(), missed->GetComponent<ItemData>()}}};
  EXPECT_TRUE(list.AnswerLinePointCountError());
  // The check reports the uniqueIndex of the set at fault, not its position in the list.
  EXPECT_EQ(list.answerLinePointCountError, 9);
  // Drops the untraced set, leaving only the one with a line, so the same list now passes.
  list.itemDatasByGrades[0].itemDatas.pop_back();
  EXPECT_FALSE(list.AnswerLinePointCountError());
}

}  // namespace
}  // namespace hs
