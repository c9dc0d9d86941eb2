// The rewarded-video broker grants every request at once and runs the success of its kind.
#include <gtest/gtest.h>

#include "game/ui/AdManager.h"
#include "tests/game/ui/ItemListFixture.h"

namespace hs {
namespace {

using testing::ItemListTest;

// Runs three groups of video kinds in turn: unlocks that act on the button passed in, after-level
// kinds that act through listeners, and mission kinds that start a level.
TEST_F(ItemListTest, EveryVideoKindRunsItsOwnSuccess) {
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->IsRewardedReady());

  // Item unlocks go to the asking button.
  const std::pair<RVTypeName, ItemType> unlocks[] = {
      {RVTypeName::UnlockForThisLevel_Blade, ItemType::SwordSet},
      {RVTypeName::UnlockForThisLevel_Ore, ItemType::Ore},
      {RVTypeName::UnlockForThisLevel_BladeHandle, ItemType::BladeHandle}};
  for (const auto& [kind, type] : unlocks) {
    Offer(type, 6);
    // The list is built from item 6 alone, so the button at index 0 is the one for that item.
    Build(type, {6});
    ItemBtn* btn = Btn(type, 0);
    // An assertion, because the unlocked state checked below means nothing unless the button was
    // waiting for a video.
    ASSERT_EQ(btn->nowBtnStatus, BtnStatus::RVUnlockable) << ToString(kind);
    ads->ShowRewardedVideo(kind, btn);
    EXPECT_EQ(btn->nowBtnStatus, BtnStatus::Unlocked) << ToString(kind);
  }
  // Success without a button must end in a log line, not in a null access.
  ads->OnVideoSuccessEvent(RVTypeName::UnlockForThisLevel_Ore, nullptr);
  EXPECT_TRUE(log.Contains("succeeded with no button"));

  // The after-level kinds go to whoever took them, and only to them.
  const RVTypeName afterLevel[] = {RVTypeName::AfterPopUp_GaugeGet_Claim,
                                   RVTypeName::AfterPopUp_GiftBox_MoreKey,
                                   RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin,
                                   RVTypeName::AfterPopUp_SwordComparison_MissionSkip};
  std::vector<RVTypeName> rewarded;
  // With the panels' listeners gone, rewarded records just what this test adds, and a kind without
  // a listener can be tried.
  for (RVTypeName kind : afterLevel) ads->OnVideoSuccess(kind).RemoveAllListeners();  // the shipped panels'
  ads->OnVideoSuccess(RVTypeName::AfterPopUp_GiftBox_MoreKey).AddListener([&] {
    rewarded.push_back(RVTypeName::AfterPopUp_GiftBox_MoreKey);
  });
  ads->ShowRewardedVideo(RVTypeName::AfterPopUp_GaugeGet_Claim, nullptr);
  EXPECT_TRUE(log.Contains("AfterPopUp_GaugeGet_Claim succeeded but nothing takes its reward"));
  // The more-key kind now has two listeners, so its one video is recorded twice, which is why
  // afterLevel[1] appears twice below. The kind is captured by value because the loop variable is
  // gone when the listener runs.
  for (RVTypeName kind : afterLevel)
    ads->OnVideoSuccess(kind).AddListener([&rewarded, kind] { rewarded.push_back(kind); });
  for (RVTypeName kind : afterLevel) ads->ShowRewardedVideo(kind, nullptr);
  EXPECT_EQ(rewarded, (std::vector<RVTypeName>{afterLevel[0], afterLevel[1], afterLevel[1], afterLevel[2],
                                               afterLevel[3]}));

  // The mission kinds start the special or bonus level.
  for (auto [kind, type] : {std::pair{RVTypeName::Mission_SpecialLevel_Accept, LevelType::SpecialStage},
                            std::pair{RVTypeName::Mission_BonusLevel_Accept, LevelType::BonusStage}}) {
    // Goes back to Initialize on each pass; otherwise the second kind would find the InGame scene
    // left by the first and pass without doing anything.
    game->MakeScene(SceneName::Initialize);
    missions->nowMissionLevelType = type;
    ads->ShowRewardedVideo(kind, nullptr);
    EXPECT_TRUE(game->SceneEquals(SceneName::InGame)) << ToString(kind);
  }
}

}  // namespace
}  // namespace hs
