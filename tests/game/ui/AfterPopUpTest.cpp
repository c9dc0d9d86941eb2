// The after-level pop-ups played through their real buttons: the sword comparison's pay and
// level count, the level-clear reward, the gauge toward a rare blade, the step bar out of their
// way, and the whole series as the scene cycle runs it.
#include <string>

#include "game/model/SwordSet.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/PopUpFixture.h"
#include "tests/support/BotPlayer.h"

namespace hs {
namespace {

using testing::PopUpTest;
using Comparison = AfterPopUp_SwordComparison;

struct ComparisonCase {
  const char* name;
  bool blade, ore, handle;  // which parts of the made sword match the mission's
  bool takeVideo;           // claim more coins, or skip the failed mission
  // Paid at 100 per matching part, so two matches give 200, and 75 when nothing matches.
  int coins;
  // Whether the level advances the play count and slot and marks the made blade as cleared. It is
  // false only for a failed mission that is not skipped.
  bool counted;
};

class SwordComparisonTest : public PopUpTest, public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(SwordComparisonTest, PaysByMatchesAndCountsTheLevel) {
  const ComparisonCase& c = GetParam();
  SwordSet* made = StageManager::Instance()->nowSwordSet.Get();
  ASSERT_NE(made, nullptr);
  ItemData* madeItem = made->GetComponent<ItemData>();
  // The made sword is a separate object from its catalogue entry. The two share a uniqueIndex, and
  // the cleared mark is looked for on the catalogue entry.
  ItemData* catalogueItem = Item(ItemType::SwordSet, madeItem->uniqueIndex);
  // Gives an item sure to differ from the made part: index 1 turns into 2, and other indices into
  // 1.
  auto other = [&](ItemType type, int index) { return Item(type, index == 1 ? 2 : 1); };
  MissionTarget asked;
  asked.swordSet = c.blade ? catalogueItem : other(ItemType::SwordSet, madeItem->uniqueIndex);
  asked.ore = c.ore ? Item(ItemType::Ore, made->pairedOreUniqueIndex)
                    : other(ItemType::Ore, made->pairedOreUniqueIndex);
  asked.bladeHandle = c.handle ? Item(ItemType::BladeHandle, made->pairedBladeHandleUniqueIndex)
                               : other(ItemType::BladeHandle, made->pairedBladeHandleUniqueIndex);
  // Taken before the panel exists, so the differences below cover what the panel does from
  // initialising to closing.
  const int coins = data->Coin_LOCAL(), plays = data->StagePlayCount_LOCAL(),
            slot = data->LevelProgressIndex_LOCAL();

  Comparison* panel = after->afterPopUp_SwordComparison.Get();
  panel->InitializePanel(made, asked);
  EXPECT_EQ(panel->rewardCoinText->text, std::to_string(c.coins));
  // Ordered blade, ore, handle, because comparisonItem is used as the index into it.
  const bool parts[] = {c.blade, c.ore, c.handle};
  for (const SwordComparisonData& mark : panel->swordComparisonDatas) {
    const bool expected = parts[static_cast<int>(mark.comparisonItem)];
    EXPECT_EQ(mark.isPassed, expected) << static_cast<int>(mark.comparisonItem);
    EXPECT_EQ(mark.fragmentImg->sprite, expected ? panel->spr_passed : panel->spr_notPassed);
  }
  Open(panel);
  // One matching part is enough for success; the failed page comes up only when none of the three
  // match.
  const bool failed = !(c.blade || c.ore || c.handle);
  EXPECT_EQ(Page(panel),
            static_cast<int>(failed ? Comparison::PopUpStepName::SwordComparison_MissionFailed
                                    : Comparison::PopUpStepName::SwordComparison_MissionSuccess));
  // The primary button plays the video, which claims more coins on the success page and skips the
  // mission on the failed one. The other button declines.
  c.takeVideo ? TapPrimary() : TapNoThanks();
  EXPECT_EQ(Page(panel), 0);
  EXPECT_EQ(data->Coin_LOCAL(), coins + c.coins);
  EXPECT_EQ(data->StagePlayCount_LOCAL(), plays + (c.counted ? 1 : 0));
  EXPECT_EQ(data->LevelProgressIndex_LOCAL(), c.counted ? slot + 1 : slot);
  // Follows the made blade, not the asked one: in the handle-only case the mission wanted another
  // blade, yet the made one is cleared.
  EXPECT_EQ(catalogueItem->IsCleared(), c.counted);
}

// GoogleTest needs parameter names that are unique and free of spaces and punctuation, which is
// why the cases are named in one word.
std::string CaseName(const ::testing::TestParamInfo<ComparisonCase>& info) { return info.param.name; }

// The last two rows differ only in the video: both pay 75, but skipping counts the level and
// declining does not.
INSTANTIATE_TEST_SUITE_P(
    Matches, SwordComparisonTest,
    ::testing::Values(ComparisonCase{"AllThree", true, true, true, false, 300, true},
                      ComparisonCase{"AllThreeClaimVideo", true, true, true, true, 300, true},
                      ComparisonCase{"OtherOre", true, false, true, false, 200, true},
                      ComparisonCase{"OnlyTheHandle", false, false, true, false, 100, true},
                      ComparisonCase{"NoneNoThanks", false, false, false, false, 75, false},
                      ComparisonCase{"NoneSkipVideo", false, false, false, true, 75, true}),
    CaseName);

TEST_F(PopUpTest, FailedMissionReplaysItsSlotAndKeepsTheMissionUnlessSkipped) {
  // A copy, so changing the asked parts below leaves the mission manager's own target as it was.
  MissionTarget asked = *MissionManager::Instance()->nowMissionTarget();
  // Remembered before the copy is changed, to recognise the same mission after the panel closes.
  const ItemData* missionSword = asked.swordSet.Get();
  asked.swordSet = Item(ItemType::SwordSet, 4);
  asked.ore = Item(ItemType::Ore, 4);
  asked.bladeHandle = Item(ItemType::BladeHandle, 4);
  Comparison* panel = after->afterPopUp_SwordComparison.Get();
  panel->InitializePanel(StageManager::Instance()->nowSwordSet.Get(), asked);
  Open(panel);
  TapNoThanks();
  EXPECT_EQ(MissionManager::Instance()->nowMissionTarget()->swordSet.Get(), missionSword);
  // The level was not counted, so the attempt text still shows the first level.
  EXPECT_EQ(UIManager::Instance()->stageAttemptText->text, "LEVEL 1");
}

struct RewardCase {
  const char* name;
  LevelType levelType;
  bool normalBladesAllOwned;
  bool blade;  // a new blade, else 500 coins
};

class LevelClearRewardTest : public PopUpTest, public ::testing::WithParamInterface<RewardCase> {};

// The panel is filled from the level type, opened and then tapped twice, with ownership and coins
// compared at each stage.
TEST_P(LevelClearRewardTest, GrantsOnContinue) {
  const RewardCase& c = GetParam();
  // With no normal blade left to give, even a standard level falls back to the 500 coins.
  if (c.normalBladesAllOwned) OwnAll(ItemType::SwordSet, ItemGrade::Normal);
  ItemData* firstLocked = Item(ItemType::SwordSet, 1);
  // Blade 1 is already owned in the no-blade-left case, so the ownership checks below are written
  // relative to this starting state.
  const bool lockedBefore = !firstLocked->IsOwned();
  const int coins = data->Coin_LOCAL();
  AfterPopUp_LevelClearReward* panel = after->afterPopUp_LevelClearReward.Get();
  panel->InitializePanel(AfterPopUpManager::LevelClearRewardFor(c.levelType));
  EXPECT_EQ(panel->rewardTopDescText->text, c.blade ? "A NEW BLADE\n UNLOCKED!" : "COIN 500");
  const PreviewCameraManager* previews = PreviewCameraManager::Instance();
  // The preview must stand at the spot for its kind, and the count after it shows that no second
  // preview was made elsewhere.
  EXPECT_EQ((c.blade ? previews->spawnTr_blade : previews->spawnTr_coin)->childCount(), 1);
  EXPECT_EQ(AfterPopUpPreviewCount(), 1);
  Open(panel);
  EXPECT_EQ(Page(panel), 1);
  EXPECT_EQ(firstLocked->IsOwned(), !lockedBefore);  // nothing is granted before the button
  TapPrimary();
  TapPrimary();  // a second tap while the page pops out pays nothing more
  EXPECT_EQ(Page(panel), 0);
  EXPECT_EQ(firstLocked->IsOwned(), c.blade || !lockedBefore);
  EXPECT_EQ(data->Coin_LOCAL(), coins + (c.blade ? 0 : 500));
}

INSTANTIATE_TEST_SUITE_P(
    Choice, LevelClearRewardTest,
    ::testing::Values(RewardCase{"StandardNewBlade", LevelType::StandardStage, false, true},
                      RewardCase{"NoNormalBladeLeft", LevelType::StandardStage, true, false},
                      RewardCase{"SpecialPaysCoins", LevelType::SpecialStage, false, false},
                      RewardCase{"BonusPaysCoins", LevelType::BonusStage, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct GaugeCase {
  float stored;
  float filled;
  const char* label;
  bool won;
  // The first two thirds take about 150 frames of filling plus 25 of pause. The last third takes
  // about 75 plus 25, so it fills roughly twice as fast.
  int fillFrames;  // about the fill's seconds plus the half-second pause, at 50 frames a second
};

class GaugeTest : public PopUpTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, FillsAThirdAndOffersTheBladeWhenFull) {
  const GaugeCase& c = GetParam();
  // Seeds the stored share so that each case starts from its own third without playing the earlier
  // ones.
  AfterPopUp_GaugeGet::SetAfterPopUp_GaugeGet_Perone_Local(c.stored);
  AfterPopUp_GaugeGet* gauge = after->afterPopUp_GaugeGet.Get();
  ItemData* target = AfterPopUpManager::GaugeTarget();
  ASSERT_EQ(target, Item(ItemType::SwordSet, 5));  // the first Unique blade
  gauge->InitializePanel(target);
  gauge->StartRoutine(gauge->PopUpRoutine());
  // Two frames are far too few for the bar to fill, so finding the new share stored now shows it
  // does not wait for the animation.
  Frames(2);
  EXPECT_FLOAT_EQ(AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local(), c.filled);  // stored at once
  // Starts at 2 to include the frames already run, as fillFrames counts from the start of the
  // routine.
  int frames = 2;
  // Runs until the fill page gives way to the next one. The limit of 400 keeps a stuck page from
  // hanging the test, and the frame check below then fails.
  while (Page(gauge) == static_cast<int>(AfterPopUp_GaugeGet::PopUpStepName::ItemGaugeUp) && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, c.fillFrames, 3);
  EXPECT_EQ(gauge->gaugePeroneText->text, c.label);
  using Step = AfterPopUp_GaugeGet::PopUpStepName;
  EXPECT_EQ(Page(gauge), static_cast<int>(c.won ? Step::AwaitSuggestItemRVBtn : Step::AwaitContinueBtn));
  // Gives the new page 0.8 s to come up before its button is tapped.
  Frames(40);
  TapPrimary();  // Continue, or claim with the video
  EXPECT_EQ(Page(gauge), 0);
  EXPECT_EQ(target->IsOwned(), c.won);
}

// A step adds 0.3334, and the third one, which would reach 1.0002, is stored as 1. The labels drop
// the fraction instead of rounding: 66.68 shows as 66%, not 67%.
INSTANTIATE_TEST_SUITE_P(Thirds, GaugeTest,
                         ::testing::Values(GaugeCase{0.f, 0.3334f, "33%", false, 177},
                                           GaugeCase{0.3334f, 0.6668f, "66%", false, 177},
                                           GaugeCase{0.6668f, 1.f, "100%", true, 102}));

TEST_F(PopUpTest, DecliningTheFullGaugeKeepsItFullUntilTheNextGaugeStartsOver) {
  AfterPopUp_GaugeGet::SetAfterPopUp_GaugeGet_Perone_Local(0.6668f);
  AfterPopUp_GaugeGet* gauge = after->afterPopUp_GaugeGet.Get();
  gauge->InitializePanel(AfterPopUpManager::GaugeTarget());
  gauge->StartRoutine(gauge->PopUpRoutine());
  // The last third takes about 102 frames, so 200 see the offer page up with time to spare.
  Frames(200);
  TapNoThanks();
  EXPECT_EQ(Page(gauge), 0);
  EXPECT_FALSE(Item(ItemType::SwordSet, 5)->IsOwned());
  // Declining gives nothing and leaves the full share in the store. The reset belongs to the next
  // InitializePanel, which clears it before the gauge's routine runs.
  EXPECT_FLOAT_EQ(AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local(), 1.f);
  gauge->InitializePanel(AfterPopUpManager::GaugeTarget());
  EXPECT_FLOAT_EQ(AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local(), 0.f);
}

TEST_F(PopUpTest, WithEveryUniqueBladeOwnedTheFullGaugePays200Coins) {
  OwnAll(ItemType::SwordSet, ItemGrade::Unique);
  ItemData* target = AfterPopUpManager::GaugeTarget();
  // With no Unique blade left to aim for, GaugeTarget returns the coin item, whose amount is the
  // pay.
  ASSERT_EQ(target, resources->itemData_coin.Get());
  EXPECT_EQ(target->amount, 200);
  AfterPopUp_GaugeGet::SetAfterPopUp_GaugeGet_Perone_Local(0.6668f);
  AfterPopUp_GaugeGet* gauge = after->afterPopUp_GaugeGet.Get();
  gauge->InitializePanel(target);
  EXPECT_FLOAT_EQ(gauge->itemGaugeBar->transform()->localScale().x, 6.f);
  EXPECT_EQ(PreviewCameraManager::Instance()->spawnTr_coin->childCount(), 1);
  // Read after the panel is initialised, so the 200 coins must come from the routine and the tap.
  const int coins = data->Coin_LOCAL();
  gauge->StartRoutine(gauge->PopUpRoutine());
  Frames(200);
  TapPrimary();
  EXPECT_EQ(data->Coin_LOCAL(), coins + 200);
}

TEST_F(PopUpTest, TheLastStepsIconGoesOnceTheSeriesOpens) {
  SimpleProgressBar* steps = UIManager::Instance()->stepProgressBar.Get();
  // The bar as the stage leaves a level: hidden as the last step began, that step's icon up and done.
  steps->InitializeSimpleProgressBar({StepName::SwordSelect, StepName::Carving, StepName::Wielding});
  steps->StartSimpleProgressBar(true);
  steps->StartSimpleProgressBar(false);
  steps->SetIconStatus(StepName::Wielding, IconStatusName::Cleared);
  Frames(40);
  const Transform* last = steps->GetIconPlan(StepName::Wielding)->inst_icon->transform();
  // An assertion, because an icon that never showed would make the checks for its disappearance
  // pass without proving anything.
  ASSERT_GT(last->localScale().x, 0.5f);

  // Starts the series directly, without playing a level, since the bar above is already in the
  // state a level leaves behind.
  after->StartRoutine(after->TotalAfterPopUpRoutine(0));
  Frames(40);
  ASSERT_NE(Page(after->afterPopUp_SwordComparison.Get()), 0) << "the comparison is up";
  // Goes over the icons of all three steps, not just the last, and checks both the status and the
  // scale, as an icon could be marked gone and still be drawn.
  for (const IconPlan& plan : steps->nowIconPlans) {
    EXPECT_EQ(plan.inst_icon->status(), IconStatusName::Disappeared) << ToString(plan.stepName);
    EXPECT_NEAR(plan.inst_icon->transform()->localScale().x, 0.f, 1e-4f) << ToString(plan.stepName);
  }
}

// The series as the scene cycle runs it, three levels long so the third slot's gift boxes come up:
// each level's coins are the comparison's reward plus what the opened boxes held, and the store
// keeps the play count, slot, gauge and owned items the pop-ups granted.
TEST_F(PopUpTest, ThreeLevelsOfTheSeriesLeaveTheStoreAsThePopUpsSaid) {
  testing::BotPlayer bot(*this);  // plays the steps, then the pop-ups the way a player taps them
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    // Emptied for each level so that the series message looked for below cannot be one left from
    // the level before.
    log.Clear();
    ASSERT_TRUE(RunUntil(SceneName::LevelClearAfter, 12000));
    // Read on arriving at the after-level scene, so coins gained earlier in the level stay out of
    // the difference.
    const int coinsBefore = data->Coin_LOCAL();
    ASSERT_TRUE(RunUntil(SceneName::Initialize, 3000));
    EXPECT_TRUE(log.Contains("TotalAfterPopUpRoutine발동되었습니다"));
    // Starts from the comparison's reward. The level-clear reward here is a blade, not 500 coins,
    // so it adds nothing to the sum.
    int paid = after->afterPopUp_SwordComparison->RewardCoinAmount();
    const AfterPopUp_GiftBox* gift = after->afterPopUp_GiftBox.Get();
    // Level counts from 0, so the first two passes must have no boxes and the third must have
    // some.
    EXPECT_EQ(gift->giftBoxBtns.empty(), level < 2) << level;
    for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns) {
      EXPECT_TRUE(box->IsOpened());
      // A winning box gives an item, checked by ownership, while the coins a box held go into the
      // sum.
      if (box->isWinGiftBox) { EXPECT_TRUE(box->nowItemData->IsOwned()); }
      paid += box->rewardCoinAmount;
    }
    EXPECT_EQ(data->Coin_LOCAL() - coinsBefore, paid) << level;
  }
  EXPECT_EQ(data->StagePlayCount_LOCAL(), 3);
  EXPECT_EQ(data->LevelProgressIndex_LOCAL(), 3);
  // Three levels add three thirds. The share stays at 1 after the blade is claimed, because it is
  // cleared only when the next gauge is set up.
  EXPECT_FLOAT_EQ(AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local(), 1.f);
  EXPECT_TRUE(Item(ItemType::SwordSet, 5)->IsOwned());  // claimed on the third gauge
  // One normal blade per level, handed out in index order, so three levels give blades 1 to 3.
  for (int blade : {1, 2, 3})
    EXPECT_TRUE(Item(ItemType::SwordSet, blade)->IsOwned()) << blade;  // level-clear rewards
}

}  // namespace
}  // namespace hs
