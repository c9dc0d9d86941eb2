// The items the pop-ups show, built under the preview studio's spawn points.
#include "engine/core/Instantiate.h"
#include "engine/math/Rotation.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/items/CatalogueEntry.h"
#include "game/model/Blade.h"
#include "game/model/BladeAura.h"
#include "game/model/BladeHandle.h"
#include "game/model/SwordSet.h"
#include "game/ui/MissionPopUp.h"
#include "tests/game/ui/PopUpFixture.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using testing::ExpectVec;

// Adds to the pop-up fixture the preview manager and the layer its previews are built on. Both are
// looked up after the base SetUp, which brings up the scene they belong to.
class PreviewTest : public testing::PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    previews = PreviewCameraManager::Instance();
    // The layer manager holds the preview layer as a mask, the form a camera's cullingMask takes,
    // while a game object's layer() is a plain index. The mask is converted once here so that
    // AllOnPreviewLayer can compare indices.
    previewLayer = StaticMethod::ToLayer(static_cast<int>(LayerManager::Instance()->previewObjLayerMask));
  }
  // Walks the whole subtree and fails on the first object off the preview layer. A check of the
  // root alone would miss a handle or other child left on its old layer, which the mission preview
  // camera, whose mask holds just this layer, would not draw.
  bool AllOnPreviewLayer(const Transform* tr) const {
    if (tr->gameObject()->layer() != previewLayer) return false;
    for (const Transform* child : tr->children())
      if (!AllOnPreviewLayer(child)) return false;
    return true;
  }
  PreviewCameraManager* previews = nullptr;
  int previewLayer = 0;
};

TEST_F(PreviewTest, NoObjectMakesNoCopy) {
  // Counted beforehand so that the test does not depend on the spawn point starting out empty.
  const int before = previews->spawnTr_blade->childCount();
  EXPECT_EQ(PreviewCameraManager::CreatePreviewObj(nullptr, previews->spawnTr_blade.Get(), Vector3(0.f),
                                                   kIdentityRotation),
            nullptr);
  EXPECT_EQ(previews->spawnTr_blade->childCount(), before);
}

// Coin, blade and whole sword each have their own spawn point, yet the count over the after-level
// points must stay at one. Each call therefore has to clear what the call before left, even under
// a different point.
TEST_F(PreviewTest, TheAfterLevelSpawnPointsShareOnePreview) {
  previews->SetPreview_AfterPopUpCoin();
  EXPECT_EQ(previews->spawnTr_coin->childCount(), 1);
  ExpectVec(previews->spawnTr_coin->GetChild(0)->localScale(), Vector3(1.6f));
  previews->SetPreview_AfterPopUp(Item(ItemType::SwordSet, 5)->GetComponent<SwordSet>(), false);
  EXPECT_EQ(AfterPopUpPreviewCount(), 1);
  ASSERT_EQ(previews->spawnTr_blade->childCount(), 1);
  EXPECT_TRUE(AllOnPreviewLayer(previews->spawnTr_blade->GetChild(0)));
  // The same sword set as before, so the flag alone makes the difference: false puts the bare
  // blade under spawnTr_blade, true puts a blade with its handle fitted under spawnTr_sword.
  previews->SetPreview_AfterPopUp(Item(ItemType::SwordSet, 5)->GetComponent<SwordSet>(), true);
  EXPECT_EQ(AfterPopUpPreviewCount(), 1);
  ASSERT_EQ(previews->spawnTr_sword->childCount(), 1);
  EXPECT_NE(previews->spawnTr_sword->GetChild(0)->GetComponent<Blade>()->equippedBladeHandle.Get(), nullptr);
}

TEST_F(PreviewTest, TheComparisonShowsTheMadeSwordInTheChosenOreAndHandle) {
  SwordSet* made = StageManager::Instance()->nowSwordSet.Get();
  // These indices must agree with the catalogue items compared below: ore 3 gives the expected
  // metal colour and handle 2 the expected handle name.
  made->pairedOreUniqueIndex = 3;  // the player's choices in play
  made->pairedBladeHandleUniqueIndex = 2;
  // What play left on the blade: a handle fitted, the coating's aura.
  Blade* inPlay = made->blade.Get();
  // The handle worn in play is the same item the preview is to fit. A copy that kept the worn one
  // and then gained its own would end up with two, which the count of one further down catches.
  GameObject* worn = Instantiate(Item(ItemType::BladeHandle, 2)->gameObject(), inPlay->transform());
  worn->SetActive(true);
  inPlay->EquipBladeHandleOnHere(worn->GetComponent<BladeHandle>(), 0.f);
  inPlay->AddBladeAura(Color::Hex(0x7ec8ff));
  AfterPopUp_SwordComparison* panel = after->afterPopUp_SwordComparison.Get();
  panel->InitializePanel(made, *MissionManager::Instance()->nowMissionTarget());
  // Read after the handle was fitted in play, so a tick from that fitting cannot be mistaken for
  // one from the preview.
  const int shakesBefore = Haptics::tickCount();
  panel->StartRoutine(panel->PopUpRoutine());
  // No frame has been stepped since the routine started, so the preview has to be in place by the
  // time StartRoutine returns.
  ASSERT_EQ(previews->spawnTr_swordComparison_playerMade->childCount(), 1);
  const Transform* sword = previews->spawnTr_swordComparison_playerMade->GetChild(0);
  const Blade* blade = sword->GetComponent<Blade>();
  ASSERT_NE(blade, nullptr);
  EXPECT_EQ(blade->MetalColor(), Item(ItemType::Ore, 3)->GetComponent<CatalogueEntry>()->color);
  // The shown metal has half its glow and no heat, whatever state play left the blade in.
  EXPECT_FLOAT_EQ(blade->MetalGlowPerone(), 0.5f);
  EXPECT_FLOAT_EQ(blade->MetalHeatingPerone(), 0.f);
  // Compares the angle between the two rotations rather than their components, since one rotation
  // can be written in more than one way. A quarter turn about z is expected, within a hundredth.
  EXPECT_NEAR(Angle(sword->localRotation(), Euler(0.f, 0.f, 90.f)), 0.f, 0.01f);
  ExpectVec(sword->localPosition(), Vector3(0.f));
  const BladeHandle* handle = blade->equippedBladeHandle.Get();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->gameObject()->name(), Item(ItemType::BladeHandle, 2)->gameObject()->name());
  EXPECT_EQ(sword->gameObject()->GetComponentsInChildren<BladeHandle>(true).size(), 1u)
      << "the handle the blade wore in play is replaced, not doubled";
  EXPECT_NE(blade->GetBladeAura(), nullptr) << "the blade in play is copied, with its coating";
  EXPECT_TRUE(AllOnPreviewLayer(sword));
  EXPECT_EQ(previews->spawnTr_swordComparison_missionAsked->childCount(), 1);
  EXPECT_EQ(Haptics::tickCount(), shakesBefore);  // fitting a preview's handle is silent
}

// Nothing here opens the pop-up: the fixture's SetUp has already brought the scene to where the
// ordered sword is built, so the test reads the result and compares it with the current mission
// target.
TEST_F(PreviewTest, TheMissionPopUpShowsTheOrderedSwordAndItsName) {
  const MissionTarget* target = MissionManager::Instance()->nowMissionTarget();
  ASSERT_EQ(previews->spawnTr_missionPopUp->childCount(), 1);
  const Blade* blade = previews->spawnTr_missionPopUp->GetChild(0)->GetComponent<Blade>();
  ASSERT_NE(blade, nullptr);
  EXPECT_EQ(blade->MetalColor(), target->ore->GetComponent<CatalogueEntry>()->color);
  const MissionPopUp* popUp = MissionManager::Instance()
                                  ->GetMissionPopUpData(LevelType::StandardStage)
                                  ->missionPopUp->GetComponent<MissionPopUp>();
  EXPECT_EQ(popUp->descText->text, target->swordSet->GetComponent<SwordSet>()->swordSetNameForUser);
  // The main camera leaves the preview layer to the preview cameras.
  EXPECT_EQ(Camera::main()->cullingMask & LayerManager::Instance()->previewObjLayerMask, 0u);
  // Equality rather than a test for one bit: this camera must draw the preview layer and no other,
  // or the game scene would show up in the pop-up's picture.
  EXPECT_EQ(previews->previewCamera_missionPopUp->cullingMask, LayerManager::Instance()->previewObjLayerMask);
}

}  // namespace
}  // namespace hs
