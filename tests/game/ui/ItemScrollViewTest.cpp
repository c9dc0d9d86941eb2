// The item lists on the shipped game: how the level build orders them, pages and lays them out,
// what a choice does to the sword being forged, the Next button, and real taps on both.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "game/forging/SortingZone.h"
#include "game/model/Blade.h"
#include "game/model/BladeHandle.h"
#include "game/model/Ore.h"
#include "tests/game/ui/ItemListFixture.h"

namespace hs {
namespace {

using testing::ItemListTest;

// Reads the list back as catalogue indices in button order, so a whole ordering can be compared in
// one assertion.
std::vector<int> Order(const ItemScrollView& list) {
  std::vector<int> out;
  for (const Ref<ItemBtn>& btn : list.nowItemBtns) out.push_back(btn->nowItemData->uniqueIndex);
  return out;
}

// Ownership stays the same through the cases, so the mission item alone decides the order. The
// owned items 0, 1 and 5 lead, followed by the rest in catalogue order: 2, 3, 4, 6, 7. Mission
// item 6 stands behind 2, the first not-owned item, and moves ahead of it. Items 1 and 2 do not
// stand behind it, so both give the plain order.
TEST_F(ItemListTest, TheLevelBuildListsOwnedItemsFirstWithTheMissionItemInFrontOfTheRest) {
  // Shipped sword sets: 0-4 Normal, 5-7 Unique. Owned: 0 and 1 (Normal) and 5 (Unique).
  for (int index : {0, 1, 5}) Item(ItemType::SwordSet, index)->SetIsOwned(true);
  const struct {
    int missionItem;
    std::vector<int> order;
  } cases[] = {
      {6, {0, 1, 5, 6, 2, 3, 4, 7}},  // after the first not-owned item: moved in front of it
      {1, {0, 1, 5, 2, 3, 4, 6, 7}},  // already in front of it: stays
      {2, {0, 1, 5, 2, 3, 4, 6, 7}},  // the first not-owned itself: stays
  };
  // The level build runs again for each case and must reorder from scratch; a move left over from
  // item 6 would break the orders expected for 1 and 2.
  for (const auto& c : cases) {
    Offer(ItemType::SwordSet, c.missionItem);
    stage->ConsistMap();
    const ItemScrollView& list = *List(ItemType::SwordSet);
    EXPECT_EQ(Order(list), c.order) << "mission item " << c.missionItem;
    // Eight buttons at four to a page fill exactly two pages.
    EXPECT_EQ(list.totalPageCount, 2);
    // The mark belongs to the mission item's button even when that item is already owned, as with
    // item 1.
    for (const Ref<ItemBtn>& btn : list.nowItemBtns)
      EXPECT_EQ(btn->isRVdecided, btn->nowItemData->uniqueIndex == c.missionItem);
    EXPECT_EQ(UniqueIndexOf(stage->nowSwordSet.Get()), c.missionItem);
  }
  // Special sword sets are not in the list, which then stays in catalogue order.
  Offer(ItemType::SwordSet, 8);
  // Sword set 8 has no button to move, yet the build must still complete and give the other lists
  // their eight entries.
  stage->ConsistMap();
  EXPECT_EQ(Order(*List(ItemType::SwordSet)), (std::vector<int>{0, 1, 5, 2, 3, 4, 6, 7}));
  EXPECT_EQ(List(ItemType::Ore)->nowItemBtns.size(), 8u);
  EXPECT_EQ(List(ItemType::BladeHandle)->nowItemBtns.size(), 8u);
}

// Page counts round up at four buttons a page, with one page as the minimum: 9 items give 3, 8
// give 2, 5 give 2, and none gives 1. The nine-item case repeats item 0 to show that a duplicate
// gets its own button.
TEST_F(ItemListTest, PagesAndLayoutFollowTheItemCountAndPadding) {
  // The padding is set before the first build because the layout below is worked out from it.
  ui->GetItemScrollViewPlan(ItemType::Ore)->btnPadding = 200;
  ItemScrollView* list = List(ItemType::Ore);
  const struct {
    std::vector<int> items;
    int pages;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 0}, 3}, {{0, 1, 2, 3, 4, 5, 6, 7}, 2}, {{}, 1}, {{0, 1, 2, 3, 4}, 2}};
  for (const auto& c : cases) {
    Build(ItemType::Ore, c.items);
    EXPECT_EQ(list->totalPageCount, c.pages) << c.items.size() << " items";
    EXPECT_EQ(list->nowItemBtns.size(), c.items.size());
    // The strip is one padding step per button plus 40 in all, so nine items need 1840 and an
    // empty list keeps 40.
    EXPECT_FLOAT_EQ(list->btnContent->size().x, 200.f * static_cast<float>(c.items.size()) + 40.f);
    const float stripY = list->btnContent->transform()->position().y;
    for (size_t i = 0; i < c.items.size(); ++i) {
      ItemBtn* btn = Btn(ItemType::Ore, i);
      EXPECT_EQ(btn->transform()->parent(), list->btnContent->transform());
      // The first button starts 20 in, half of the extra 40, and each later one is 200 further:
      // the third stands at 420.
      EXPECT_NEAR(btn->GetComponent<RectTransform>()->anchoredPosition().x, 20.f + 200.f * i, 1e-3f);
      EXPECT_NEAR(btn->transform()->position().y, stripY, 1e-3f);
    }
  }
  Frames(1);  // the replaced buttons are gone at the end of the frame
  // The four cases built 9 + 8 + 0 + 5 buttons, and the last five may remain. This counts children
  // of the strip because nowItemBtns would not show a replaced button left in the scene.
  EXPECT_EQ(list->btnContent->transform()->childCount(), 5);
}

TEST_F(ItemListTest, ABladeChoiceReplacesTheSwordThroughMakeSwordSetAndShowsNext) {
  for (int index : {0, 1, 2}) Item(ItemType::SwordSet, index)->SetIsOwned(true);
  ItemScrollView* list = Build(ItemType::SwordSet, {0, 1, 2});
  list->SetOn(true, false, true);
  Frames(30);
  EXPECT_FALSE(list->nextBtn->isOn) << "Next waits for a choice";
  // This is a copy of the reference, so it keeps following the old sword after nowSwordSet moves
  // on, and it tests false once that object is destroyed.
  const Ref<SwordSet> before = stage->nowSwordSet;

  Btn(ItemType::SwordSet, 2)->OnClickedBtn();
  // No frame has run since the click, so the new sword must be in place by the time the handler
  // returns. The old one needs the frame below to go.
  EXPECT_EQ(UniqueIndexOf(stage->nowSwordSet.Get()), 2);
  EXPECT_EQ(stage->nowSwordSet->transform()->parent(), stage->transform());
  EXPECT_TRUE(list->nextBtn->isOn);
  EXPECT_TRUE(Btn(ItemType::SwordSet, 2)->isSelected);
  Frames(1);
  EXPECT_FALSE(before) << "the previous sword is destroyed";
  EXPECT_TRUE(stage->nowSwordSet->gameObject()->activeInHierarchy());

  // Selecting the button that is already current is reported in the log, and the text must match
  // word for word.
  list->SetSelectedBtn(Btn(ItemType::SwordSet, 2));
  EXPECT_TRUE(log.Contains("이미 그 버튼인것으로 예상됨"));
  // Selection is exclusive: choosing item 0 has to clear the mark on item 2 as well as swap the
  // sword.
  Btn(ItemType::SwordSet, 0)->OnClickedBtn();
  EXPECT_EQ(UniqueIndexOf(stage->nowSwordSet.Get()), 0);
  EXPECT_FALSE(Btn(ItemType::SwordSet, 2)->isSelected);
  EXPECT_TRUE(Btn(ItemType::SwordSet, 0)->isSelected);
}

TEST_F(ItemListTest, ThreeHandlePicksLeaveOneHandleOnTheBlade) {
  for (int index : {0, 1, 2}) Item(ItemType::BladeHandle, index)->SetIsOwned(true);
  Build(ItemType::BladeHandle, {0, 1, 2});
  // Taken once before the picks and used after them, which relies on a handle change keeping the
  // same blade.
  Blade* blade = stage->nowSwordSet->blade.Get();
  for (size_t pick : {0u, 2u, 1u}) {
    Btn(ItemType::BladeHandle, pick)->OnClickedBtn();
    Frames(30);  // fitted in 0.4 s
  }
  std::vector<BladeHandle*> onBlade;
  // Counts the handles actually hanging under the mount. equippedBladeHandle names a single one
  // and would hide leftovers from the first two picks.
  for (BladeHandle* handle : blade->bladeHandlePoint->gameObject()->GetComponentsInChildren<BladeHandle>())
    onBlade.push_back(handle);
  ASSERT_EQ(onBlade.size(), 1u);
  EXPECT_EQ(onBlade[0], blade->equippedBladeHandle.Get());
  EXPECT_EQ(onBlade[0]->GetComponent<ItemData>()->uniqueIndex, 1);
  EXPECT_NEAR(glm::length(onBlade[0]->transform()->localPosition()), 0.f, 1e-4f);
  // The sword set must record the last pick, 1, and not the highest index or the first one.
  EXPECT_EQ(stage->nowSwordSet->pairedBladeHandleUniqueIndex, 1);
}

// The first choice brings in six answer pieces and the test adds two wrong ones, making eight. The
// second choice must swap the six and leave the two, so the total alone proves nothing and the
// pieces are counted by kind.
TEST_F(ItemListTest, ASecondOreChoiceReplacesOnlyTheAnswerPieces) {
  for (int index : {0, 1}) Item(ItemType::Ore, index)->SetIsOwned(true);
  SortingZone* sorting = stage->SortingZone();
  ASSERT_NE(sorting, nullptr);
  Build(ItemType::Ore, {0, 1});
  Btn(ItemType::Ore, 0)->OnClickedBtn();
  EXPECT_EQ(sorting->nowOres.size(), 1u) << "the first piece at once";
  Frames(3);
  EXPECT_EQ(sorting->nowOres.size(), 2u) << "then one every 0.06 s";
  Frames(30);
  sorting->OreSpawn(resources->wrongOreTemplate->GetComponent<Ore>(), false, 2, Vector3(0.f));
  Frames(30);
  ASSERT_EQ(sorting->nowOres.size(), 8u);

  Btn(ItemType::Ore, 1)->OnClickedBtn();
  // The new pieces arrive one by one, so counting straight after the click would find too few.
  Frames(30);
  int wrong = 0, right = 0;
  for (const Ref<Ore>& ore : sorting->nowOres) {
    // Replaced pieces must also leave nowOres; a destroyed one still listed would fail here before
    // it is dereferenced.
    ASSERT_TRUE(ore);
    if (ore->isAnswer) {
      ++right;
      EXPECT_EQ(ore->GetComponent<ItemData>()->uniqueIndex, 1);
      EXPECT_GE(ore->initialScale.x, SortingZone::kSpawnScaleMin);
      EXPECT_LE(ore->initialScale.x, SortingZone::kSpawnScaleMax);
    } else {
      ++wrong;
    }
  }
  EXPECT_EQ(right, 6);
  EXPECT_EQ(wrong, 2);
  EXPECT_EQ(stage->nowSwordSet->pairedOreUniqueIndex, 1);
}

TEST_F(ItemListTest, NextIsIgnoredWhileHiddenAndEndsTheWaitWhenPressed) {
  ItemScrollView* list = Build(ItemType::SwordSet, {0});
  list->SetOn(true, false, true);
  const RoutineHandle wait = list->StartRoutine(list->AwaitNextBtnClickedRoutine());
  list->OnClickedNextBtn();
  // Gives the waiting routine several turns in which it would have ended if the early press had
  // counted.
  Frames(5);
  EXPECT_FALSE(list->isNextBtnClicked);
  EXPECT_TRUE(wait.IsRunning());

  Btn(ItemType::SwordSet, 0)->OnClickedBtn();
  list->OnClickedNextBtn();
  EXPECT_TRUE(list->isNextBtnClicked);
  EXPECT_FALSE(list->blackPanel->isOn) << "the list hides itself";
  Frames(1);
  EXPECT_FALSE(wait.IsRunning());
  // Hiding the list keeps the choice, so whoever waited for Next can still read which item was
  // picked.
  EXPECT_EQ(list->nowItemBtn->nowItemData.Get(), Item(ItemType::SwordSet, 0));

  // A flag left set from the last press would let the next wait finish before the player had
  // chosen.
  Build(ItemType::SwordSet, {0});
  EXPECT_FALSE(list->isNextBtnClicked) << "a rebuild clears it";
}

TEST_F(ItemListTest, RealTapsChooseAnItemAndPressNext) {
  Item(ItemType::Ore, 1)->SetIsOwned(true);
  missions->SetOnWithInitializePopUp(false);  // the lists open in play, with no pop-up over them
  Frames(60);                                 // and after the fade-in, which blocks the pointer
  ItemScrollView* list = Build(ItemType::Ore, {0, 1});
  list->SetOn(true, false, true);
  Frames(40);
  // The rectangle is read after the list has had time to open, because the tap goes to a screen
  // position and not to the button object.
  const Rect ore = Btn(ItemType::Ore, 1)->GetComponent<RectTransform>()->screenRect();
  TapAt(ore.center());
  EXPECT_EQ(list->nowItemBtn.Get(), Btn(ItemType::Ore, 1));
  Frames(40);
  // Next appears on the choice, so it gets its own frames before its position is read.
  TapAt(list->nextBtn->GetComponent<RectTransform>()->screenRect().center());
  EXPECT_TRUE(list->isNextBtnClicked);
}

}  // namespace
}  // namespace hs
