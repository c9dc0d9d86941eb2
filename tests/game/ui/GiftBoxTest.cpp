// The gift-box grid played through taps on its boxes and buttons: where the best reward lies,
// what each box pays, keys running out and the video refill.
#include <set>

#include "tests/game/ui/PopUpFixture.h"

namespace hs {
namespace {

// The panel comes from the fixture's `after` object, and the tests set it up in one of two ways.
// Those that only look at the draw call InitializePanel alone; those that tap go through Prepare,
// which also opens it. Box contents are read back from the boxes, since the place of the best
// reward and the coin amounts differ from draw to draw.
class GiftBoxTest : public testing::PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    gift = after->afterPopUp_GiftBox.Get();
  }
  // The boxes are filled before the panel opens, so call this before any TapBox.
  void Prepare() {
    gift->InitializePanel();
    Open(gift);
  }
  void TapBox(const GiftBoxBtn* box) {
    TapAt(testing::ScreenCentre(box));
    Frames(20);  // its opened look pops in
  }
  // Filters by the win flag in grid order. The result reflects the flags at the time of the call,
  // so ask again after another InitializePanel.
  std::vector<GiftBoxBtn*> Boxes(bool win) const {
    std::vector<GiftBoxBtn*> out;
    for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns)
      if (box->isWinGiftBox == win) out.push_back(box.Get());
    return out;
  }
  int Step() const { return Page(gift); }
  static constexpr int kSelect = static_cast<int>(AfterPopUp_GiftBox::PopUpStepName::SelectGiftBoxBtn);
  static constexpr int kMoreKeys = static_cast<int>(AfterPopUp_GiftBox::PopUpStepName::SuggestAddMoreKey);
  static constexpr int kAllOpen = static_cast<int>(AfterPopUp_GiftBox::PopUpStepName::AfterAllBoxesOpened);

  AfterPopUp_GiftBox* gift = nullptr;
};

TEST_F(GiftBoxTest, OneBestRewardAmongEightCoinBoxesOnAThreeByThreeGrid) {
  // The same panel is set up four times: nine boxes each time shows that a new draw replaces the
  // old boxes instead of adding to them.
  for (int round = 0; round < 4; ++round) {
    gift->InitializePanel();
    ASSERT_EQ(gift->giftBoxBtns.size(), 9u);
    // The set drops duplicates, so nine entries mean no two boxes share a place. It sorts by x,
    // then y: the first entry has the leftmost x, -300, and the last is the highest box of the
    // rightmost column, at y 300.
    std::set<std::pair<int, int>> places;
    for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns) {
      const Vector2 at = box->GetComponent<RectTransform>()->anchoredPosition();
      places.insert({static_cast<int>(at.x), static_cast<int>(at.y)});
    }
    EXPECT_EQ(places.size(), 9u);
    EXPECT_EQ(places.begin()->first, -300);
    EXPECT_EQ(places.rbegin()->second, 300);
    ASSERT_EQ(Boxes(true).size(), 1u);
    const ItemData* best = Boxes(true)[0]->nowItemData.Get();
    EXPECT_EQ(best->itemGrade, ItemGrade::Unique);
    EXPECT_TRUE(best->itemType == ItemType::BladeHandle || best->itemType == ItemType::Ore);
    EXPECT_FALSE(best->IsOwned());
    EXPECT_EQ(gift->bestRewardDisplayerImg->sprite, best->repSpr);
    for (const GiftBoxBtn* box : Boxes(false)) {
      EXPECT_EQ(box->rewardCoinAmount % 10, 0);
      EXPECT_GE(box->rewardCoinAmount, 50);
      EXPECT_LE(box->rewardCoinAmount, 140);
      EXPECT_EQ(box->rewardCoinAmountText_openedNotWin->text, std::to_string(box->rewardCoinAmount));
    }
  }
}

TEST_F(GiftBoxTest, WithEveryUniqueHandleAndOreOwnedOneBoxHolds600Coins) {
  OwnAll(ItemType::BladeHandle, ItemGrade::Unique);
  OwnAll(ItemType::Ore, ItemGrade::Unique);
  Prepare();
  EXPECT_TRUE(Boxes(true).empty());
  int sixHundreds = 0;
  const GiftBoxBtn* big = nullptr;
  // The loop runs on after a hit so that a second 600 would be counted. Ordinary boxes stop at
  // 140, so 600 can only be the substitute for the missing best reward.
  for (const GiftBoxBtn* box : Boxes(false))
    if (box->rewardCoinAmount == 600) {
      ++sixHundreds;
      big = box;
    }
  ASSERT_EQ(sixHundreds, 1);
  const int coins = data->Coin_LOCAL();
  TapBox(big);
  EXPECT_EQ(big->nowGiftBoxStatus, GiftBoxStatus::Opened_NotWin);
  EXPECT_EQ(data->Coin_LOCAL(), coins + 600);
}

TEST_F(GiftBoxTest, KeysRunOutThenAVideoRefillsThemUntilEveryBoxIsOpen) {
  Prepare();
  EXPECT_EQ(Step(), kSelect);
  ASSERT_EQ(gift->nowKeyCount, 3);
  // Only coin boxes are opened first, so the expected balance is a plain sum and the winning box
  // is still closed when the refills begin.
  const std::vector<GiftBoxBtn*> coinBoxes = Boxes(false);
  int coins = data->Coin_LOCAL();
  for (int i = 0; i < 3; ++i) {
    TapBox(coinBoxes[static_cast<size_t>(i)]);
    coins += coinBoxes[static_cast<size_t>(i)]->rewardCoinAmount;
    EXPECT_EQ(data->Coin_LOCAL(), coins);  // each box pays what it shows
  }
  EXPECT_EQ(gift->nowKeyCount, 0);
  EXPECT_EQ(Step(), kMoreKeys);
  TapBox(coinBoxes[3]);  // no key left: nothing opens
  EXPECT_FALSE(coinBoxes[3]->IsOpened());
  EXPECT_EQ(data->Coin_LOCAL(), coins);

  // Three starting keys and two refills of three make nine, one for each box.
  for (int refill = 0; refill < 2; ++refill) {
    Frames(60);
    TapPrimary();  // +3 keys for a video
    EXPECT_EQ(gift->nowKeyCount, 3);
    EXPECT_EQ(Step(), kSelect);
    Frames(20);
    TapBox(coinBoxes[0]);  // already open: ignored, the key is kept
    EXPECT_EQ(gift->nowKeyCount, 3);
    // The key check ends the first pass after three of the six closed boxes; the second pass opens
    // the remaining three. The winning box is opened along the way.
    for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns)
      if (!box->IsOpened() && gift->nowKeyCount > 0) TapBox(box.Get());
  }
  // The ninth box took the last key: everything is open, so no key offer.
  EXPECT_TRUE(gift->IsAllBoxOpened());
  EXPECT_EQ(Step(), kAllOpen);
  EXPECT_TRUE(Boxes(true)[0]->nowItemData->IsOwned());
  EXPECT_EQ(Boxes(true)[0]->nowGiftBoxStatus, GiftBoxStatus::Opened_Win);
  Frames(40);
  TapPrimary();  // Continue
  EXPECT_EQ(gift->nowExitTypeName, AfterPopUp_GiftBox::ExitTypeName::ContinueAfterAllBoxesOpened);
  EXPECT_EQ(Step(), 0);
}

TEST_F(GiftBoxTest, NoThanksOnTheKeyOfferLeavesTheClosedBoxes) {
  Prepare();
  // Eight boxes are offered to the loop but the third tap uses the last key, which brings up the
  // key offer with the winning box still closed.
  for (GiftBoxBtn* box : Boxes(false))
    if (gift->nowKeyCount > 0) TapBox(box);
  Frames(80);
  TapNoThanks();
  EXPECT_EQ(gift->nowExitTypeName, AfterPopUp_GiftBox::ExitTypeName::Denied);
  EXPECT_EQ(Step(), 0);
  EXPECT_FALSE(Boxes(true)[0]->nowItemData->IsOwned());
}

TEST_F(GiftBoxTest, AWonBestRewardIsNeverDrawnAgain) {
  std::set<const ItemData*> won;
  // Counts the items whatever their ownership. The loop below draws that many times, so it relies
  // on none of them being owned at the start.
  const size_t candidates =
      resources->GetItemDatas(ItemType::BladeHandle, ItemGrade::Unique, ItemOwnStatus::DontCare).size() +
      resources->GetItemDatas(ItemType::Ore, ItemGrade::Unique, ItemOwnStatus::DontCare).size();
  for (size_t i = 0; i < candidates; ++i) {
    gift->InitializePanel();
    ASSERT_EQ(Boxes(true).size(), 1u) << i;
    ItemData* best = Boxes(true)[0]->nowItemData.Get();
    // insert reports false in `second` when the item was already in the set.
    EXPECT_TRUE(won.insert(best).second) << "drawn twice";
    // Ownership is set directly, without opening a box; this is what takes the item out of the
    // next draw.
    best->SetIsOwned(true);
  }
  gift->InitializePanel();
  EXPECT_TRUE(Boxes(true).empty());
}

}  // namespace
}  // namespace hs
