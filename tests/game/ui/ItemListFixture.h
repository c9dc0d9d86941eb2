#pragma once
// The shipped game scene stood in StageSelect, where the level build made the three item lists,
// with handles on the lists, the catalogue and the player's state.

#include "game/flow/StageManager.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/GameFixture.h"

namespace hs::testing {

class ItemListTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    ui = UIManager::Instance();
    stage = StageManager::Instance();
    data = DataController::Instance();
    missions = MissionManager::Instance();
    resources = ResourceManager::Instance();
    missions->nowMissionItemType = ItemType::Coin;  // no video offer unless a test makes one
  }

  ItemScrollView* List(ItemType type) const { return ui->GetItemScrollViewPlan(type)->itemScrollView.Get(); }
  ItemData* Item(ItemType type, int uniqueIndex) const {
    switch (type) {
      case ItemType::Ore: return resources->itemList_ore.GetItemData(uniqueIndex);
      case ItemType::BladeHandle: return resources->itemList_bladeHandle.GetItemData(uniqueIndex);
      default: return resources->itemList_swordSet.GetItemData(uniqueIndex);
    }
  }
  // Rebuilds the type's list with these catalogue items, in this order.
  ItemScrollView* Build(ItemType type, const std::vector<int>& uniqueIndices) {
    ItemDataList items;
    for (int index : uniqueIndices) items.push_back(Item(type, index));
    ItemScrollView* list = List(type);
    list->InitializeSimpleScrollView(type, items);
    return list;
  }
  ItemBtn* Btn(ItemType type, size_t i) const { return List(type)->nowItemBtns.at(i).Get(); }
  // The mission asks for this item and offers it for a video in its list.
  void Offer(ItemType type, int uniqueIndex) {
    MissionTarget* target = missions->nowMissionTarget();
    ItemData* item = Item(type, uniqueIndex);
    if (type == ItemType::Ore) target->ore = item;
    if (type == ItemType::BladeHandle) target->bladeHandle = item;
    if (type == ItemType::SwordSet) target->swordSet = item;
    missions->nowMissionItemType = type;
  }
  static bool Shown(const Ref<Image>& image) { return image->gameObject()->activeSelf(); }
  static int UniqueIndexOf(const SwordSet* swordSet) {
    return swordSet ? swordSet->GetComponent<ItemData>()->uniqueIndex : -1;
  }

  UIManager* ui = nullptr;
  StageManager* stage = nullptr;
  DataController* data = nullptr;
  MissionManager* missions = nullptr;
  ResourceManager* resources = nullptr;
};

}  // namespace hs::testing
