/*
 * Runs the catalogue's queries, sale rules, sorting helpers, duplicate checks and pairings against
 * a small set of known items. The fixture tests call MakeCatalogue first, because Find looks items
 * up through the ResourceManager instance that it creates. They then compare index lists or item
 * pointers. Owned and cleared flags are set on the items and coins on the DataController, so a
 * case that depends on them sets them before it asks. The last test uses a bare scene to see what
 * the lookup gives with no manager at all.
 */
#include <gtest/gtest.h>

#include "game/items/ItemHelper.h"
#include "tests/game/items/ItemsFixture.h"

namespace hs {
namespace {

using testing::ItemsTest;

// Keeps the order of the list, so comparisons check the order as well as the content. The index
// alone does not tell the type: ore 1 and handle 1 both give 1.
std::vector<int> Indices(const ItemDataList& list) {
  std::vector<int> out;
  for (const ItemData* item : list) out.push_back(item->uniqueIndex);
  return out;
}

TEST_F(ItemsTest, QueriesFilterByTypeGradeAndOwnership) {
  ResourceManager* r = MakeCatalogue();
  using enum ItemGrade;
  using enum ItemOwnStatus;
  // The catalogue does hold a Normal coin, so the empty answer shows that a grade query does not
  // reach it.
  EXPECT_TRUE(r->GetItemDatas(ItemType::Coin, Normal, DontCare).empty());
  EXPECT_EQ(Indices(r->GetItemDatas(ItemType::SwordSet, Normal, DontCare)), (std::vector{0, 1, 2}));
  EXPECT_EQ(Indices(r->GetItemDatas(ItemType::SwordSet, Special, DontCare)), (std::vector{10, 11}));
  // Ore 0 is owned by default and ores 1 and 2 are not, so the two ownership filters split the
  // Normal ores between them. Ore 3 is Unique and appears in neither.
  EXPECT_EQ(Indices(r->GetItemDatas(ItemType::Ore, Normal, OnlyOwned)), (std::vector{0}));
  EXPECT_EQ(Indices(r->GetItemDatas(ItemType::Ore, Normal, OnlyNotOwned)), (std::vector{1, 2}));
  EXPECT_TRUE(r->GetItemDatas(ItemType::Ore, Bonus, DontCare).empty());

  // The total of 15 also shows that the separate wrong ore is left out. The first and last items
  // pin the order in which the type lists are joined.
  const ItemDataList all = r->AllItemDatas();
  EXPECT_EQ(all.size(), 7u + 4u + 4u) << "sword sets, handles, ores; no coin";
  EXPECT_EQ(all.front()->itemType, ItemType::SwordSet);
  EXPECT_EQ(all.back()->itemType, ItemType::Ore);
  EXPECT_EQ(Indices(r->itemList_swordSet.AllItemDatas()), (std::vector{0, 1, 2, 3, 10, 11, 20}));
}

TEST_F(ItemsTest, DefaultPurchasedItemsAreOwnedAtStart) {
  MakeCatalogue();
  // Nothing here calls SetIsOwned, so ownership can only come from the defaultPurchased flag of
  // the catalogue rows.
  EXPECT_TRUE(Find(ItemType::SwordSet, 0)->IsOwned());
  EXPECT_TRUE(Find(ItemType::Ore, 0)->IsOwned());
  EXPECT_FALSE(Find(ItemType::SwordSet, 1)->IsOwned());
}

TEST_F(ItemsTest, FirstOfNotOwnedAndAllOwned) {
  ResourceManager* r = MakeCatalogue();
  ItemDataList ores = r->GetItemDatas(ItemType::Ore, ItemGrade::Normal, ItemOwnStatus::DontCare);
  // Ore 0 is owned from the start, so the search passes over it and stops at ore 1. A null list is
  // accepted and gives null.
  EXPECT_EQ(ResourceManager::GetItemData_FirstOfNotOwned(&ores)->uniqueIndex, 1);
  EXPECT_EQ(ResourceManager::GetItemData_FirstOfNotOwned(nullptr), nullptr);
  EXPECT_FALSE(ResourceManager::GetAllOwned(ores));
  // An empty list counts as all owned and all cleared, so true does not prove that there is an
  // item in it.
  EXPECT_TRUE(ResourceManager::GetAllOwned({}));
  EXPECT_TRUE(ResourceManager::GetAllCleared({}));
  for (ItemData* ore : ores) {
    ore->SetIsOwned(true);
    ore->SetIsCleared(true);
  }
  EXPECT_EQ(ResourceManager::GetItemData_FirstOfNotOwned(&ores), nullptr);
  EXPECT_EQ(ResourceManager::GetItemData_FirstOfNotCleared(&ores), nullptr);
  EXPECT_TRUE(ResourceManager::GetAllCleared(ores));
}

TEST_F(ItemsTest, PurchaseAndAdvertAvailability) {
  MakeCatalogue();
  // The first four fields set up the item and the purse; the last three are the answers expected
  // from it.
  struct Case {
    ItemType type;
    int index;
    int coins;
    bool owned;
    bool purchasableItem, purchasablePrice, rvAvailable;
  };
  const Case cases[] = {
      // Normal ore priced 100: buyable; advert only while unaffordable.
      {ItemType::Ore, 1, 99, false, true, false, true},
      {ItemType::Ore, 1, 100, false, true, true, false},
      {ItemType::Ore, 1, 50, true, true, false, false},  // owned: never by advert
      // Unique handle: not for sale, always by advert whatever the coins.
      {ItemType::BladeHandle, 3, 0, false, false, true, true},
      {ItemType::BladeHandle, 3, 100000, false, false, true, true},
      // Sword sets are never sold for coins.
      {ItemType::SwordSet, 1, 100000, false, false, true, true},
      {ItemType::SwordSet, 1, 0, true, false, true, false},
  };
  // Rows reuse the same items, so the owned flag and the coins are written on each pass. Otherwise
  // ore 1, owned in the third row, would carry that state into any later row using it.
  for (const Case& c : cases) {
    ItemData* item = Find(c.type, c.index);
    item->SetIsOwned(c.owned);
    data->SetCoin_LOCAL(c.coins);
    SCOPED_TRACE(item->gameObject()->name() + " with " + std::to_string(c.coins) + " coins");
    // The three answers are separate. Being sold for coins does not depend on ownership: ore 1
    // stays purchasable when owned. The price check is inclusive, so 100 coins buy a price of 100
    // and 99 do not, and an unpriced item passes with 0 coins. An advert is offered when the item
    // is not owned and cannot be bought right now.
    EXPECT_EQ(item->IsPurchasableItem(), c.purchasableItem);
    EXPECT_EQ(item->IsPurchasablePrice(), c.purchasablePrice);
    EXPECT_EQ(item->IsRVAvailableStatus(), c.rvAvailable);
  }
}

TEST_F(ItemsTest, SortHelpersAnswerEmptyWithNone) {
  ResourceManager* r = MakeCatalogue();
  // The sort helpers answer an empty input with no list at all. RandomItemData takes that result
  // directly, so it must give null both for no list and for an empty one.
  EXPECT_FALSE(ItemHelper::SortPurchasableItem({}, true).has_value());
  EXPECT_FALSE(ItemHelper::SortRVAvailableStatus({}, false).has_value());
  EXPECT_EQ(ItemHelper::RandomItemData(std::nullopt), nullptr);
  EXPECT_EQ(ItemHelper::RandomItemData(ItemDataList{}), nullptr);

  // Handle 3 is the one Unique handle and is not sold for coins, so the filter drops it and leaves
  // an empty list.
  ItemDataList handles = r->GetItemDatas(ItemType::BladeHandle, ItemGrade::Unique, ItemOwnStatus::DontCare);
  std::optional<ItemDataList> buyable = ItemHelper::SortPurchasableItem(handles, true);
  ASSERT_TRUE(buyable.has_value());
  EXPECT_TRUE(buyable->empty()) << "a non-empty input gives a list, maybe empty";
  EXPECT_EQ(ItemHelper::RandomItemData(buyable), nullptr);

  ItemDataList ores = r->GetItemDatas(ItemType::Ore, ItemGrade::Normal, ItemOwnStatus::DontCare);
  // Ore 0 drops out because it is owned. Ore 1 costs 100 and stays in, so this relies on the
  // starting purse holding less than that.
  EXPECT_EQ(Indices(*ItemHelper::SortRVAvailableStatus(ores, true)), (std::vector{1, 2}));
}

TEST_F(ItemsTest, DuplicateUniqueIndicesAreCounted) {
  CatalogueData catalogue = testing::SmallCatalogue();
  // Ore 1 is already in the small catalogue, so this makes a second one. The count includes the
  // item itself, which is why one extra copy gives 2. The handles are untouched and serve as the
  // control.
  catalogue.ores.push_back(testing::Item(ItemType::Ore, ItemGrade::Normal, 1));
  ResourceManager* r = MakeCatalogue(catalogue);
  EXPECT_TRUE(r->itemList_ore.DuplicatedUniqueIndexExist());
  EXPECT_FALSE(r->itemList_bladeHandle.DuplicatedUniqueIndexExist());
  ItemData* first = r->itemList_ore.GetItemData(1);
  EXPECT_EQ(first->DuplicatedUniqueIndexCount(), 2);
  EXPECT_EQ(first->DuplicatedUniqueIndexCountStr(), "중복된 Unique Index 수 : 2");
}

TEST_F(ItemsTest, PairedItemsAndPinataPlans) {
  ResourceManager* r = MakeCatalogue();
  // Sword set 10 is paired with ore 3 and handle 1. The numbers differ from each other and from
  // its own index, so swapping the two lookups would fail here.
  ItemData* special = Find(ItemType::SwordSet, 10);
  EXPECT_EQ(r->PairedOre(*special), Find(ItemType::Ore, 3));
  EXPECT_EQ(r->PairedBladeHandle(*special), Find(ItemType::BladeHandle, 1));

  r->pinataPlans = {{NationName::Japan, {}}, {NationName::France, {}}, {NationName::Japan, {}}};
  // Japan has two plans, and comparing addresses shows that the first one wins. The result points
  // into the vector, so it does not survive a reassignment of pinataPlans.
  EXPECT_EQ(r->GetPinataPlan(NationName::Japan), &r->pinataPlans[0]);
  EXPECT_EQ(r->GetPinataPlan(NationName::Turkey), nullptr);
}

TEST(ResourceManagerLookupTest, AbsenceHasItsOwnLine) {
  Scene scene;
  // The lookup logs an error as well as returning null, so the capture has to exist before the
  // call.
  LogCapture log;
  EXPECT_EQ(ResourceManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "??? ????"));
}

}  // namespace
}  // namespace hs
