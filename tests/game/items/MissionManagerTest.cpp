/*
 * Checks how the mission for a level is chosen and how the player's answer to it moves the game
 * on. A test builds the catalogue and the cycle, sets the play count and slot, and calls
 * ReselectMissionByLevelProgressIndex, which leaves the target, the level type and the wanted item
 * type on the MissionManager. The first two plays have largely fixed choices, while later standard
 * levels draw at random, so those tests run over many seeds. Special and bonus levels take a sword
 * set together with its paired ore and handle. Accept and deny then work from the mission left
 * there.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/flow/GameManager.h"
#include "game/flow/ScenePlan.h"
#include "game/items/SaveKeys.h"
#include "game/ui/AdManager.h"
#include "tests/game/items/ItemsFixture.h"

namespace hs {
namespace {

using enum LevelType;

class MissionTest : public testing::ItemsTest {
 protected:
  void SetUp() override {
    // Comes first because it creates the MissionManager that the pop-ups are added to below.
    ItemsTest::SetUp();
    GameObject* holder = scene.CreateGameObject("Game");
    for (SceneName name : {SceneName::Initialize, SceneName::InGame})
      scene.CreateGameObject(ToString(name), holder->transform())->AddComponent<ScenePlan>()->sceneName =
          name;
    game = holder->AddComponent<GameManager>();
    // Called once the plans exist under the manager's own object. These two scenes are the ones
    // the tests move between.
    game->RegisterScenePlans();
    for (LevelType type : {StandardStage, SpecialStage, BonusStage}) {
      GameObject* popUp = scene.CreateGameObject(std::string("PopUp ") + ToString(type));
      // Pop-ups start hidden, so one that is visible later was opened by the code under test. They
      // are added in the order standard, special, bonus, which is also the order of the flags from
      // PopUpsShown.
      popUp->SetActive(false);
      missions->missionPopUpDatas.push_back({type, popUp});
    }
  }

  // Plays `count` earlier levels and stands at `slot`.
  void StandAt(int played, int slot) {
    // The two values are independent: a denied level moves the slot on but leaves the play count
    // alone.
    data->SetStagePlayCount_LOCAL(played);
    data->SetLevelProgressIndex_LOCAL(slot);
  }

  // Needs a selected mission, as the target is used without a null check.
  ItemData* Target(ItemType type) { return missions->nowMissionTarget()->Item(type); }
  std::vector<bool> PopUpsShown() {
    std::vector<bool> out;
    for (const MissionPopUpData& d : missions->missionPopUpDatas) out.push_back(d.missionPopUp->activeSelf());
    return out;
  }

  GameManager* game = nullptr;
};

TEST_F(MissionTest, FirstLevelTakesTheFirstItemsAndOwnsThem) {
  CatalogueData catalogue = testing::SmallCatalogue();
  // Default ownership is taken away from the sword set and the ore, so finding them owned at the
  // end shows that choosing the mission granted them. Handle 0 keeps its default because the first
  // level picks among owned handles.
  catalogue.swordSets[0].defaultPurchased = false;
  catalogue.ores[0].defaultPurchased = false;
  MakeCatalogue(catalogue);
  MakeCycle({StandardStage, StandardStage});

  missions->ReselectMissionByLevelProgressIndex();
  EXPECT_TRUE(log.Contains("첫 판!"));
  EXPECT_EQ(Target(ItemType::SwordSet), Find(ItemType::SwordSet, 0));
  EXPECT_EQ(Target(ItemType::Ore), Find(ItemType::Ore, 0));
  EXPECT_EQ(Target(ItemType::BladeHandle), Find(ItemType::BladeHandle, 0)) << "the one owned handle";
  EXPECT_TRUE(Find(ItemType::SwordSet, 0)->IsOwned());
  EXPECT_TRUE(Find(ItemType::Ore, 0)->IsOwned());
  // Coin is none of the three item types of a mission, so no item is marked as wanted on the first
  // level.
  EXPECT_EQ(missions->nowMissionItemType, ItemType::Coin);
  EXPECT_FALSE(log.Contains("비상용"));
}

TEST_F(MissionTest, FirstLevelWithoutAnOwnedHandleFallsBack) {
  CatalogueData catalogue = testing::SmallCatalogue();
  // With no handle owned there is nothing to pick from, which forces the fallback. It takes a
  // standard handle, index 0 to 3, whether owned or not.
  catalogue.bladeHandles[0].defaultPurchased = false;
  MakeCatalogue(catalogue);
  MakeCycle({StandardStage});
  missions->ReselectMissionByLevelProgressIndex();
  EXPECT_TRUE(log.Contains("selectedBladeHandle == null 이여서 비상용 발동"));
  ASSERT_NE(Target(ItemType::BladeHandle), nullptr);
  EXPECT_LT(Target(ItemType::BladeHandle)->uniqueIndex, 4) << "a standard handle";
}

TEST_F(MissionTest, SecondLevelTakesTheSecondItems) {
  MakeCatalogue();
  MakeCycle({StandardStage, StandardStage});
  // One level played selects the second-level rule. The sword set and handle are taken by position
  // although neither is owned, while the ore comes from the owned ones, which leaves ore 0.
  StandAt(1, 1);
  missions->ReselectMissionByLevelProgressIndex();
  EXPECT_TRUE(log.Contains("두번째 판!"));
  EXPECT_EQ(Target(ItemType::SwordSet), Find(ItemType::SwordSet, 1));
  EXPECT_EQ(Target(ItemType::BladeHandle), Find(ItemType::BladeHandle, 1));
  EXPECT_EQ(Target(ItemType::Ore), Find(ItemType::Ore, 0)) << "the one owned ore";
  EXPECT_FALSE(Find(ItemType::SwordSet, 1)->IsOwned()) << "only the first level grants";
}

// Later levels: one wanted item the player must unlock by advert, the rest at hand.
TEST_F(MissionTest, LaterLevelsWantOneAdvertItem) {
  MakeCatalogue();
  MakeCycle({StandardStage, StandardStage, StandardStage, StandardStage, StandardStage});
  // Six plays is past both fixed levels, and slot 3 avoids the limit on slot 0, so each of the
  // three types can be wanted.
  StandAt(6, 3);
  std::set<ItemType> wantedTypes;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    missions->ReselectMissionByLevelProgressIndex();
    const ItemType wanted = missions->nowMissionItemType;
    wantedTypes.insert(wanted);
    for (ItemType type : {ItemType::SwordSet, ItemType::Ore, ItemType::BladeHandle}) {
      ItemData* item = Target(type);
      ASSERT_NE(item, nullptr);
      // Relies on the order of the enum, in which the standard grades come no later than Unique.
      EXPECT_LE(static_cast<int>(item->itemGrade), static_cast<int>(ItemGrade::Unique));
      // Checks both directions: the wanted item must be available by advert, and the other two
      // must not be, or the player would face more than one locked item.
      EXPECT_EQ(item->IsRVAvailableStatus(), type == wanted)
          << "seed " << seed << ", " << ToString(type) << " while wanting " << ToString(wanted);
    }
  }
  // Shows that the seeds reached all three types, so the checks in the loop did not pass on one
  // type alone.
  EXPECT_EQ(wantedTypes.size(), 3u);
  EXPECT_FALSE(log.Contains("비상용"));
}

TEST_F(MissionTest, SlotZeroNeverWantsAnOre) {
  MakeCatalogue();
  MakeCycle({StandardStage, StandardStage, StandardStage});
  // Three plays rules out the fixed levels, so it is the slot that keeps the ore out. The exact
  // set below also proves that both other types were drawn.
  StandAt(3, 0);
  std::set<ItemType> wantedTypes;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    missions->ReselectMissionByLevelProgressIndex();
    wantedTypes.insert(missions->nowMissionItemType);
  }
  EXPECT_EQ(wantedTypes, (std::set{ItemType::SwordSet, ItemType::BladeHandle}));
}

TEST_F(MissionTest, WantedTypeWithNothingLeftToUnlockFallsBack) {
  struct Case {
    ItemType type;
    const char* line;
  };
  const Case cases[] = {
      {ItemType::SwordSet, "selectedSwordSet == null 이여서 비상용 발동"},
      {ItemType::Ore, "selectedOre == null 이여서 비상용 발동"},
      {ItemType::BladeHandle, "selectedBladeHandle == null 이여서 비상용 발동"},
  };
  ResourceManager* r = MakeCatalogue();
  MakeCycle({StandardStage, StandardStage, StandardStage, StandardStage});
  StandAt(4, 3);
  for (const Case& c : cases) {
    // Owning every item of the type under test leaves none of it to unlock. Ownership of the other
    // types is cleared on each pass, which also undoes the previous case.
    for (ItemData* item : r->AllItemDatas()) item->SetIsOwned(item->itemType == c.type);
    bool seen = false;
    // The wanted type is drawn at random, so seeds are tried until the right one comes up. The
    // seen flag fails the test if it never does, where the case would otherwise pass without
    // checking anything. The log is cleared on each try so that the line found belongs to that
    // draw.
    for (uint64_t seed = 1; seed <= 40 && !seen; ++seed) {
      Random::Seed(seed);
      log.Clear();
      missions->ReselectMissionByLevelProgressIndex();
      if (missions->nowMissionItemType != c.type) continue;
      seen = true;
      EXPECT_TRUE(log.Contains(c.line)) << ToString(c.type);
      ASSERT_NE(Target(c.type), nullptr);
      EXPECT_TRUE(Target(c.type)->IsOwned()) << "an owned standard item stands in";
    }
    EXPECT_TRUE(seen) << ToString(c.type) << " was never the wanted type";
  }
}

TEST_F(MissionTest, SpecialAndBonusTakeTheFirstNotClearedWithItsPairs) {
  MakeCatalogue();
  struct Case {
    LevelType type;
    std::vector<int> cleared;
    std::set<int> swordSets;
  };
  const Case cases[] = {
      {SpecialStage, {}, {10}},
      {SpecialStage, {10}, {11}},
      {SpecialStage, {10, 11}, {10, 11}},  // all cleared: any of them
      {BonusStage, {}, {20}},
      {BonusStage, {20}, {20}},
  };
  // Set beforehand as a marker: the direct calls below must not touch the wanted type.
  missions->nowMissionItemType = ItemType::Ore;
  for (const Case& c : cases) {
    // Cleared flags stay on the items from one case to the next, so they are reset before the case
    // sets its own.
    for (int i : {10, 11, 20}) Find(ItemType::SwordSet, i)->SetIsCleared(false);
    for (int i : c.cleared) Find(ItemType::SwordSet, i)->SetIsCleared(true);
    std::set<int> picked;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Random::Seed(seed);
      // Called directly, so neither play count nor slot takes part. Twenty seeds that give a
      // single set show that the first uncleared one is taken without chance; when 10 and 11 are
      // both cleared, both must turn up.
      MissionTarget t = missions->GetRandomMissionTarget(c.type);
      ASSERT_TRUE(t.swordSet);
      picked.insert(t.swordSet->uniqueIndex);
      EXPECT_EQ(t.ore.Get(), ResourceManager::Instance()->PairedOre(*t.swordSet));
      EXPECT_EQ(t.bladeHandle.Get(), ResourceManager::Instance()->PairedBladeHandle(*t.swordSet));
    }
    EXPECT_EQ(picked, c.swordSets) << ToString(c.type);
  }
  EXPECT_EQ(missions->nowMissionItemType, ItemType::Ore) << "left as it was";
}

TEST_F(MissionTest, ReselectFollowsTheSlotAndMarksTheCycle) {
  MakeCatalogue();
  LevelProgressBar* bar = MakeCycle({StandardStage, StandardStage, SpecialStage, StandardStage, BonusStage});
  StandAt(5, 2);
  missions->ReselectMissionByLevelProgressIndex();
  // The level type comes from the plan at slot 2. The same call also marks that slot as current on
  // the bar and slot 1 before it as completed.
  EXPECT_EQ(missions->nowMissionLevelType, SpecialStage);
  EXPECT_EQ(bar->nowLevelProgressPlan(), &bar->levelProgressPlans[2]);
  EXPECT_EQ(bar->levelProgressPlans[1].status, LevelProgressStatus::CompletedAlready);
  EXPECT_TRUE(log.Contains("LevelProgressPlanIndex : 2이고SpecialStage레벨타입으로 예상됨"));
  EXPECT_EQ(Target(ItemType::SwordSet)->itemGrade, ItemGrade::Special);
}

TEST_F(MissionTest, DenyAtTheLastSlotWrapsAndReturnsToInitialize) {
  MakeCatalogue();
  MakeCycle({StandardStage, StandardStage, StandardStage, StandardStage, BonusStage});
  // Slot 4 is the last of five, so moving on by one gives 5, which wraps to 0.
  StandAt(7, 4);
  missions->ReselectMissionByLevelProgressIndex();
  missions->SetOnWithInitializePopUp(true);
  ASSERT_EQ(missions->nowMissionLevelType, BonusStage);

  missions->OnClickedMissionDeny();
  EXPECT_TRUE(log.Contains("Bonus 수락하셨습니다. progressIndex + 1"));
  EXPECT_EQ(data->LevelProgressIndex_LOCAL(), 0);
  // The new slot must be saved as well as held in memory. The default of -1 tells a missing key
  // from a stored 0.
  EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::LevelProgressIndex(), -1), 0);
  EXPECT_EQ(data->StagePlayCount_LOCAL(), 7) << "a skipped level is not counted";
  // Deny also selects the mission for the new slot, so the bonus target is replaced by a standard
  // one.
  EXPECT_EQ(missions->nowMissionLevelType, StandardStage);
  EXPECT_TRUE(Target(ItemType::SwordSet)->itemGrade <= ItemGrade::Unique);
  EXPECT_EQ(PopUpsShown(), (std::vector{false, false, false}));
  EXPECT_TRUE(game->SceneEquals(SceneName::Initialize));
}

TEST_F(MissionTest, AcceptStartsSpecialAndBonusLevelsThroughTheVideoBroker) {
  MakeCatalogue();
  MakeCycle({StandardStage, SpecialStage, BonusStage});
  // A fresh store stands at slot 0, a standard level. The video callback must do nothing there,
  // while accepting enters the level directly.
  missions->ReselectMissionByLevelProgressIndex();
  missions->WhenSuccess_MissionRVBtn();
  EXPECT_FALSE(game->SceneEquals(SceneName::InGame)) << "no video for a standard level";
  missions->OnClickedMissionAccept();
  EXPECT_TRUE(game->SceneEquals(SceneName::InGame));

  // With no broker there is no video, so the level does not start.
  game->MakeScene(SceneName::Initialize);
  StandAt(3, 1);
  missions->ReselectMissionByLevelProgressIndex();
  missions->OnClickedMissionAccept();
  EXPECT_TRUE(game->SceneEquals(SceneName::Initialize));
  EXPECT_TRUE(log.Contains("싱글톤 예외발생"));

  scene.CreateGameObject("Ads")->AddComponent<AdManager>();
  for (LevelType type : {SpecialStage, BonusStage}) {
    // Each turn goes back to Initialize, because the turn before ended in InGame and the check
    // below would pass without a new start.
    game->MakeScene(SceneName::Initialize);
    StandAt(3, type == SpecialStage ? 1 : 2);
    missions->ReselectMissionByLevelProgressIndex();
    missions->SetOnWithInitializePopUp(true);
    missions->OnClickedMissionAccept();
    EXPECT_TRUE(game->SceneEquals(SceneName::InGame)) << ToString(type) << ": the video is granted at once";
    EXPECT_EQ(PopUpsShown(), (std::vector{false, false, false}));
  }
}

TEST_F(MissionTest, PopUpShowsTheMissionsTypeOnly) {
  MakeCatalogue();
  MakeCycle({BonusStage});
  // No mission has been selected yet, so the request is logged and nothing opens, even though the
  // cycle's one slot is a bonus level.
  missions->SetOnWithInitializePopUp(true);
  EXPECT_TRUE(log.Contains("선정된 미션이 없습니다"));
  EXPECT_EQ(PopUpsShown(), (std::vector{false, false, false}));

  StandAt(3, 0);
  missions->ReselectMissionByLevelProgressIndex();
  missions->SetOnWithInitializePopUp(true);
  EXPECT_EQ(PopUpsShown(), (std::vector{false, false, true}));
  EXPECT_EQ(missions->GetMissionPopUpData(BonusStage), &missions->missionPopUpDatas[2]);
  // Identity is judged against the current target, which is bonus set 20 here, so sword set 0 does
  // not match.
  EXPECT_TRUE(Target(ItemType::SwordSet)->IsMissionIdentical());
  EXPECT_FALSE(Find(ItemType::SwordSet, 0)->IsMissionIdentical());
  // Closing is the same call with false and must hide the pop-up that was opened above.
  missions->SetOnWithInitializePopUp(false);
  EXPECT_EQ(PopUpsShown(), (std::vector{false, false, false}));
}

}  // namespace
}  // namespace hs
