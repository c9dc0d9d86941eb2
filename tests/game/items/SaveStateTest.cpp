/*
 * Pins the exact save keys, then drives DataController and ItemData and looks at SaveStore beneath
 * them, so both the value returned and the form stored are checked. Several tests write raw
 * integers under literal keys to plant values that the setters would not store. Progress, flags
 * and coins each have their own rule for turning a stored integer into an answer, and the last
 * test swaps the store for a real file to show that reads go through to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/KeyValueStore.h"
#include "game/items/SaveKeys.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/support/TempDir.h"

namespace hs {
namespace {

using testing::ItemsTest;

TEST(SaveKeysTest, EveryKeyStringIsExact) {
  struct Case {
    std::string key;
    const char* expected;
  };
  // The literals are spelled out because a changed key would orphan progress already saved. The
  // patterns differ in prefix and in the case of their suffix, so none can be derived from
  // another.
  const Case cases[] = {
      {SaveKeys::StagePlayCount(), "6StagePlayCount_LOCAL"},
      {SaveKeys::LevelProgressIndex(), "6LevelProgressIndex_LOCAL"},
      {SaveKeys::Coin(), "6Coin_LOCAL"},
      {SaveKeys::AfterPopUpGaugePerone(), "6AfterPopUp_GaugeGet_Perone_Local"},
      {SaveKeys::ItemOwned(ItemType::SwordSet, 12), "6_SwordSet_12_IsOwned"},
      {SaveKeys::ItemCleared(ItemType::SwordSet, 12), "6_SwordSet_12_IsCleared"},
      {SaveKeys::ItemOwned(ItemType::BladeHandle, 0), "6_BladeHandle_0_IsOwned"},
      {SaveKeys::ItemCleared(ItemType::Ore, 3), "6_Ore_3_IsCleared"},
      {SaveKeys::ItemStem(ItemType::Coin, 1), "6_Coin_1"},
      {SaveKeys::Setting("Sound"), "1_Sound"},
      {SaveKeys::Setting("Vibration"), "1_Vibration"},
      {SaveKeys::Setting("GDPR"), "1_GDPR"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(ItemsTest, FreshInstallReadsDefaults) {
  EXPECT_EQ(data->StagePlayCount_LOCAL(), 0);
  EXPECT_EQ(data->LevelProgressIndex_LOCAL(), 0);
  EXPECT_EQ(data->Coin_LOCAL(), 0);
  EXPECT_TRUE(data->IsTutorial());
  EXPECT_FLOAT_EQ(SaveData::ReadFloat(SaveKeys::AfterPopUpGaugePerone(), 0.f), 0.f);
  for (const char* setting : {"Sound", "Vibration", "GDPR"})
    EXPECT_TRUE(SaveData::ReadFlag(SaveKeys::Setting(setting), true)) << setting;
  // This has to come after the reads above and before the first write below, or it would prove
  // nothing.
  EXPECT_TRUE(SaveStore::Get().Entries()->empty()) << "reading must not write defaults";

  data->SetStagePlayCount_LOCAL(1);
  EXPECT_FALSE(data->IsTutorial());
}

// The setter reduces before storing, so the raw key and the getter are checked separately. With 5
// slots, 12 is stored as 2, and -1 wraps up to 4 where a plain C++ remainder would give -1. With
// no slots there is nothing to divide by and the number passes through.
TEST_F(ItemsTest, LevelProgressIndexIsReducedBySlotCount) {
  struct Case {
    int slots;
    int written;
    int stored;
    int read;
  };
  const Case cases[] = {
      {0, 7, 7, 7},                                  // no cycle: unreduced
      {0, -3, -3, -3}, {5, 4, 4, 4},  {5, 5, 0, 0},  // writing N stores 0
      {5, 12, 2, 2},   {5, -1, 4, 4},                // never a negative slot
  };
  for (const Case& c : cases) {
    Scene local;  // a scene of its own per slot count
    auto* bar = local.CreateGameObject("Bar")->AddComponent<LevelProgressBar>();
    bar->levelProgressPlans.resize(static_cast<size_t>(c.slots));
    auto* d = local.CreateGameObject("Data")->AddComponent<DataController>();
    d->SetLevelProgressIndex_LOCAL(c.written);
    // The fallback -99 is not an expected value in the table, so a write that went missing fails
    // here.
    EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::LevelProgressIndex(), -99), c.stored)
        << c.slots << " slots, wrote " << c.written;
    EXPECT_EQ(d->LevelProgressIndex_LOCAL(), c.read) << c.slots << " slots, wrote " << c.written;
  }
}

TEST_F(ItemsTest, StoredIndexFromAnOlderCycleLengthWraps) {
  MakeCycle({LevelType::StandardStage, LevelType::StandardStage, LevelType::StandardStage,
             LevelType::StandardStage, LevelType::StandardStage});
  // Writing the raw key goes round the setter's reduction, so the getter must reduce on its own: 7
  // in a cycle of 5 reads as 2.
  ASSERT_TRUE(SaveStore::Get().SetInt("6LevelProgressIndex_LOCAL", 7).ok());
  EXPECT_EQ(data->LevelProgressIndex_LOCAL(), 2);
}

TEST_F(ItemsTest, FlagsAreTrueOnlyWhenExactlyOne) {
  MakeCatalogue();
  ItemData* handle = Find(ItemType::BladeHandle, 1);
  struct Case {
    int stored;
    bool owned;
  };
  // 2 and -1 are the telling cases: a plain non-zero test would take both for true.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    ASSERT_TRUE(SaveStore::Get().SetInt("6_BladeHandle_1_IsOwned", c.stored).ok());
    ASSERT_TRUE(SaveStore::Get().SetInt("6_BladeHandle_1_IsCleared", c.stored).ok());
    ASSERT_TRUE(SaveStore::Get().SetInt("1_Sound", c.stored).ok());
    EXPECT_EQ(handle->IsOwned(), c.owned) << c.stored;
    EXPECT_EQ(handle->IsCleared(), c.owned) << c.stored;
    // The fallback is true, so a false result can only come from the stored number.
    EXPECT_EQ(SaveData::ReadFlag(SaveKeys::Setting("Sound"), true), c.owned) << c.stored;
  }
  handle->SetIsOwned(false);
  // The fallback -1 tells a stored 0 from a key that was removed.
  EXPECT_EQ(SaveStore::Get().GetInt("6_BladeHandle_1_IsOwned", -1), 0);
}

TEST_F(ItemsTest, OwningTheCoinItemPaysAndStoresNothing) {
  ResourceManager* resources = MakeCatalogue();
  const size_t keysBefore = SaveStore::Get().Entries()->size();
  ItemData* coin = resources->ItemData_Coin(30);
  coin->SetIsOwned(true);
  EXPECT_EQ(data->Coin_LOCAL(), 30);
  EXPECT_FALSE(coin->IsOwned());
  // The balance key did not exist before the payment, hence exactly one more entry.
  EXPECT_EQ(SaveStore::Get().Entries()->size(), keysBefore + 1) << "only the coin balance";
  EXPECT_FALSE(SaveStore::Get().HasKey(SaveKeys::ItemOwned(ItemType::Coin, coin->uniqueIndex)));

  EXPECT_EQ(resources->ItemData_Coin(50), coin) << "one shared record";
  // Each call sets the amount on the same record, so a pointer obtained earlier sees the latest
  // amount, here 50 after 30.
  resources->ItemData_Coin(30);
  EXPECT_EQ(resources->ItemData_Coin(50)->amount, 50);
}

TEST_F(ItemsTest, CoinOperations) {
  struct Case {
    int coins;
    int price;
    int after;
  };
  // One coin short leaves the balance alone, and the exact price is enough and leaves 0. The last
  // case leaves 70, which the 75 after the loop depends on.
  for (Case c : {Case{49, 50, 49}, Case{50, 50, 0}, Case{120, 50, 70}}) {
    data->MakeCoinForTest(c.coins);
    EXPECT_EQ(data->IsPurchasable(c.price), c.coins >= c.price);
    data->PurchaseIfPurchasable(c.price);
    EXPECT_EQ(data->Coin_LOCAL(), c.after) << c.coins << " coins, price " << c.price;
  }
  data->AddCoinAndRefresh(5);
  EXPECT_EQ(data->Coin_LOCAL(), 75);
}

TEST_F(ItemsTest, MakeAllItemsOwnedCoversEveryItemButTheCoin) {
  ResourceManager* resources = MakeCatalogue();
  data->MakeAllItemsOwned(true);
  EXPECT_TRUE(ResourceManager::GetAllOwned(resources->AllItemDatas()));
  // Owning the coin item would pay its amount into the balance, so a balance still at 0 shows it
  // was passed over.
  EXPECT_EQ(data->Coin_LOCAL(), 0);
  data->MakeAllItemsOwned(false);
  for (ItemData* item : resources->AllItemDatas()) EXPECT_FALSE(item->IsOwned());
}

// Reads go to the file every time: a write from another connection is seen at once.
TEST_F(ItemsTest, ReadsAreNeverCached) {
  // A second connection needs a file to open, so this test leaves the in-memory store.
  const testing::TempDir dir("hs-items");
  ASSERT_TRUE(SaveStore::UseDataDirectory(dir.path()).ok());
  data->SetCoin_LOCAL(10);
  EXPECT_EQ(data->Coin_LOCAL(), 10);
  {
    auto other = KeyValueStore::Open(SaveStore::FileIn(dir.path()));
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE((*other)->SetInt("6Coin_LOCAL", 999).ok());
  }
  EXPECT_EQ(data->Coin_LOCAL(), 999);
  // Let go of the file before `dir` goes out of scope.
  SaveStore::UseInMemory();
}

}  // namespace
}  // namespace hs
