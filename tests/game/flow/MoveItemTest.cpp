// Where the mission's item lands in an item list: in front of the first item the player does not
// own, when it stood after it; everything else leaves the list as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/SaveStore.h"
#include "game/flow/StageManager.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

struct MoveCase {
  const char* name;
  std::string owned;       // one letter per item: o owned, n not owned
  std::vector<int> order;  // the list, as item numbers
  int toMove;              // item number of M (may be absent from the list)
  std::vector<int> expected;
};

class MoveItemTest : public testing::SceneFixture, public ::testing::WithParamInterface<MoveCase> {
 protected:
  void SetUp() override { SaveStore::UseInMemory(); }
  void TearDown() override { SaveStore::UseInMemory(); }
};

TEST_P(MoveItemTest, MovesOnlyFromBehindTheFirstNotOwned) {
  const MoveCase& c = GetParam();
  std::vector<ItemData*> items;
  for (size_t i = 0; i < c.owned.size(); ++i) {
    auto* item = scene.CreateGameObject("item " + std::to_string(i))->AddComponent<ItemData>();
    item->itemType = ItemType::Ore;
    item->uniqueIndex = static_cast<int>(i);
    item->SetIsOwned(c.owned[i] == 'o');
    items.push_back(item);
  }
  ItemDataList list;
  for (int i : c.order) list.push_back(items[static_cast<size_t>(i)]);
  StageManager::MoveItemBeforeFirstNotOwnedItem(list, items[static_cast<size_t>(c.toMove)]);
  std::vector<int> got;
  for (const ItemData* item : list) got.push_back(item->uniqueIndex);
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveItemTest,
    ::testing::Values(MoveCase{"BehindMovesToTheFirstNotOwned", "oonn", {0, 1, 2, 3}, 3, {0, 1, 3, 2}},
                      MoveCase{"AfterSeveralNotOwnedGoesFirst", "nno", {0, 1, 2}, 2, {2, 0, 1}},
                      MoveCase{"AlreadyInFrontStays", "oon", {0, 1, 2}, 1, {0, 1, 2}},
                      MoveCase{"ItselfTheFirstNotOwnedStays", "onn", {0, 1, 2}, 1, {0, 1, 2}},
                      MoveCase{"AllOwnedAndLastStays", "ooo", {0, 1, 2}, 2, {0, 1, 2}},
                      MoveCase{"AllOwnedAndFirstStays", "ooo", {0, 1, 2}, 0, {0, 1, 2}},
                      MoveCase{"AbsentLeavesTheList", "onno", {0, 1, 2}, 3, {0, 1, 2}},
                      MoveCase{"EmptyListStaysEmpty", "o", {}, 0, {}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs
