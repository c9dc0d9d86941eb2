// Item buttons on the shipped catalogue: the state each kind of item shows, and what a tap does in
// each state.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Font.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLayout.h"

#include "engine/store/SaveStore.h"
#include "game/effects/SoundManager.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/SaveKeys.h"
#include "game/ui/LockedFeedback.h"
#include "tests/game/ui/ItemListFixture.h"

namespace hs {
namespace {

using testing::ItemListTest;

// One row of the state table: what the player has before the list is built, then the status and
// tint the button must show.
struct StateCase {
  const char* name;
  ItemType type;
  int uniqueIndex;  // shipped catalogue: Normal ores and handles 1-4 cost 100-400; 5-7 are Unique
  bool owned;
  int coins;
  bool offered;  // the level's video offer
  BtnStatus status;
  bool gray;
};

// Rows sit on the edges of the rules: 100 coins just cover ore 1, while 399 fall one short of ore
// 4 at 400, which stays CoinUnlockable but turns gray. Sword sets and Unique items stay JustLocked
// even with 5000 coins. A video offer wins over a price the player could pay. Owned items are gray
// too, though the tinted background is hidden for them.
const StateCase kStates[] = {
    {"sword_not_owned", ItemType::SwordSet, 2, false, 5000, false, BtnStatus::JustLocked, true},
    {"sword_owned", ItemType::SwordSet, 0, true, 0, false, BtnStatus::Unlocked, true},
    {"ore_affordable", ItemType::Ore, 1, false, 100, false, BtnStatus::CoinUnlockable, false},
    {"ore_above_coins", ItemType::Ore, 4, false, 399, false, BtnStatus::CoinUnlockable, true},
    {"unique_handle", ItemType::BladeHandle, 5, false, 5000, false, BtnStatus::JustLocked, true},
    {"owned_handle", ItemType::BladeHandle, 2, true, 0, false, BtnStatus::Unlocked, true},
    {"offered_ore_even_if_affordable", ItemType::Ore, 1, false, 1000, true, BtnStatus::RVUnlockable, false},
    {"offered_sword", ItemType::SwordSet, 3, false, 0, true, BtnStatus::RVUnlockable, false},
};

class ItemBtnStateTest : public ItemListTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ItemBtnStateTest, ShowsItsStateWithTheMatchingParts) {
  const StateCase& c = GetParam();
  // Ownership, coins and the offer are all set before Build, because no refresh follows: the
  // button has to pick up its state while the list is made.
  Item(c.type, c.uniqueIndex)->SetIsOwned(c.owned);
  data->SetCoin_LOCAL(c.coins);
  if (c.offered) Offer(c.type, c.uniqueIndex);
  Build(c.type, {c.uniqueIndex});
  const ItemBtn* b = Btn(c.type, 0);
  EXPECT_EQ(b->nowBtnStatus, c.status);
  EXPECT_EQ(b->isRVdecided, c.offered);
  const bool locked = c.status != BtnStatus::Unlocked;
  EXPECT_EQ(Shown(b->lockImg), locked);
  EXPECT_EQ(Shown(b->buttonBackground),
            c.status == BtnStatus::CoinUnlockable || c.status == BtnStatus::RVUnlockable);
  EXPECT_EQ(b->coinAndPriceParent->gameObject()->activeSelf(), c.status == BtnStatus::CoinUnlockable);
  EXPECT_EQ(Shown(b->rvImageParent), c.status == BtnStatus::RVUnlockable);
  // The tint is checked in every state, including those where the background or the price is
  // hidden.
  const Color expected = c.gray ? ItemBtn::kGray : Color::White();
  EXPECT_EQ(b->buttonBackground->color, expected);
  EXPECT_EQ(b->priceText->color, expected);
  EXPECT_EQ(b->priceText->text, std::to_string(Item(c.type, c.uniqueIndex)->price));
  EXPECT_EQ(b->previewImg->sprite, Item(c.type, c.uniqueIndex)->repSpr);
  EXPECT_NE(b->previewImg->sprite, nullptr) << "every item has its picture";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ItemBtnStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemListTest, UniqueItemsWearTheUniqueFrame) {
  // Btn takes a position in the built list, not a catalogue index, so position 1 here is ore 6, a
  // Unique one.
  ItemScrollView* list = Build(ItemType::Ore, {0, 6});
  EXPECT_EQ(Btn(ItemType::Ore, 0)->background->sprite, Btn(ItemType::Ore, 0)->sprite_normal);
  EXPECT_EQ(Btn(ItemType::Ore, 1)->background->sprite, Btn(ItemType::Ore, 1)->sprite_unique);
  // If both frames were the same picture, the two checks above would prove nothing.
  EXPECT_NE(list->nowItemBtns[0]->sprite_normal, list->nowItemBtns[0]->sprite_unique);
}

TEST_F(ItemListTest, BuyingStoresTheCoinsAtOnceAndLeavesTheItemUnselected) {
  data->SetCoin_LOCAL(250);
  ItemScrollView* list = Build(ItemType::Ore, {0, 1});
  ItemBtn* ore = Btn(ItemType::Ore, 1);
  ASSERT_EQ(ore->nowBtnStatus, BtnStatus::CoinUnlockable);

  ore->OnClickedBtn();
  // 250 coins less the price of 100 leave 150. The default of -1 keeps a missing key from passing
  // as a stored value.
  EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::Coin(), -1), 150);
  EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::ItemOwned(ItemType::Ore, 1), 0), 1);
  EXPECT_EQ(ui->mainCoinText->text, "150");
  EXPECT_TRUE(log.Contains("구매성공."));
  EXPECT_EQ(ore->nowBtnStatus, BtnStatus::Unlocked);
  // The first tap only buys. Selecting takes a second tap, so neither the button nor the list may
  // hold a selection yet.
  EXPECT_FALSE(ore->isSelected);
  EXPECT_FALSE(list->nowItemBtn);

  ore->OnClickedBtn();  // a further tap selects it
  EXPECT_TRUE(ore->isSelected);
  EXPECT_EQ(list->nowItemBtn.Get(), ore);
  // A third tap finds the ore already selected: it only logs that, and the stored coins stay at
  // 150 rather than being charged again.
  ore->OnClickedBtn();
  EXPECT_TRUE(log.Contains("이미 선택상태입니다."));
  EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::Coin(), -1), 150);
}

TEST_F(ItemListTest, WithoutEnoughCoinsATapChangesNothing) {
  // One coin short of handle 1, which costs 100.
  data->SetCoin_LOCAL(99);
  Build(ItemType::BladeHandle, {1});
  ItemBtn* handle = Btn(ItemType::BladeHandle, 0);
  handle->OnClickedBtn();
  EXPECT_EQ(handle->nowBtnStatus, BtnStatus::CoinUnlockable);
  EXPECT_FALSE(Item(ItemType::BladeHandle, 1)->IsOwned());
  EXPECT_EQ(data->Coin_LOCAL(), 99);
  // This word begins both the success and the failure message, so its absence shows that the tap
  // did not even attempt a purchase.
  EXPECT_FALSE(log.Contains("구매"));

  handle->UnlockIfPurchasable(100);  // the guard itself refuses too
  EXPECT_TRUE(log.Contains("구매실패"));
  EXPECT_EQ(data->Coin_LOCAL(), 99);
  EXPECT_FALSE(Item(ItemType::BladeHandle, 1)->IsOwned());
}

TEST_F(ItemListTest, BuyingTheLastItemSpendsEveryCoinAndOwnsTheWholeList) {
  // Ores 0 to 3 are owned before the build, which leaves ore 4 at 400 coins as the only one to
  // buy.
  for (int index : {0, 1, 2, 3}) Item(ItemType::Ore, index)->SetIsOwned(true);
  data->SetCoin_LOCAL(400);
  ItemScrollView* list = Build(ItemType::Ore, {0, 1, 2, 3, 4});
  ItemBtn* last = Btn(ItemType::Ore, 4);
  ASSERT_EQ(last->nowBtnStatus, BtnStatus::CoinUnlockable);
  EXPECT_EQ(last->buttonBackground->color, Color::White()) << "exactly affordable";
  last->OnClickedBtn();
  EXPECT_EQ(SaveStore::Get().GetInt(SaveKeys::Coin(), -1), 0);
  // The refresh works out every button's state again, so the new ownership has to come from the
  // item and not just from the tapped button.
  list->RefreshAll();
  for (const Ref<ItemBtn>& btn : list->nowItemBtns) EXPECT_EQ(btn->nowBtnStatus, BtnStatus::Unlocked);
  // The query covers Normal ores only, which are 0 to 4; the Unique ones from 5 up are still not
  // owned and must not count.
  EXPECT_TRUE(ResourceManager::GetAllOwned(
      resources->GetItemDatas(ItemType::Ore, ItemGrade::Normal, ItemOwnStatus::DontCare)));
}

// A tap on a locked item changes nothing, and answers: the button shakes and comes back to its
// place, the locked sound plays, and a note says what would unlock it.
struct LockedCase {
  ItemType type;
  int uniqueIndex;  // shipped catalogue: sword set 4 Normal, 5 Unique; ores and handles 5-7 Unique
  // The exact text the note must show for this item.
  const char* words;
};

class LockedTapTest : public ItemListTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedTapTest, ShakesSoundsAndSaysWhatUnlocksIt) {
  const LockedCase c = GetParam();
  // With 99 coins even handle 1, priced at 100, is out of reach, so a tap on it is answered like
  // one on an item that coins can't buy.
  data->SetCoin_LOCAL(99);
  ItemScrollView* list = Build(c.type, {c.uniqueIndex});
  // The stage's current sword set, or -1 if there is none, kept to show that a locked tap does not
  // swap it.
  const int before = UniqueIndexOf(stage->nowSwordSet.Get());
  ItemBtn* btn = Btn(c.type, 0);
  const BtnStatus status = btn->nowBtnStatus;
  ASSERT_NE(status, BtnStatus::Unlocked);
  const LockedFeedback* feedback = btn->GetComponent<LockedFeedback>();
  ASSERT_NE(feedback, nullptr);
  // The resting place is read before the first tap. The second tap lands while the button is
  // displaced, and must not make that shifted position the place it returns to.
  const Vector3 rest = btn->transform()->localPosition();
  // Plays are counted from here, so locked sounds from before the tap don't matter.
  const int sounds = SoundManager::Instance()->PlayCount(SoundName::Locked);

  btn->OnClickedBtn();
  EXPECT_EQ(SoundManager::Instance()->PlayCount(SoundName::Locked), sounds + 1);
  EXPECT_TRUE(feedback->note->gameObject()->activeSelf());
  EXPECT_EQ(feedback->noteText->text, c.words);
  Frames(3);
  EXPECT_NE(btn->transform()->localPosition().x, rest.x) << "it shakes";
  btn->OnClickedBtn();  // again, mid-shake
  Frames(30);
  EXPECT_EQ(btn->transform()->localPosition(), rest) << "back in its slot";
  Frames(100);
  EXPECT_FALSE(feedback->note->gameObject()->activeSelf()) << "the note goes after a moment";

  EXPECT_EQ(btn->nowBtnStatus, status);
  EXPECT_FALSE(list->nowItemBtn);
  EXPECT_EQ(UniqueIndexOf(stage->nowSwordSet.Get()), before);
  EXPECT_FALSE(Item(c.type, c.uniqueIndex)->IsOwned());
  EXPECT_EQ(data->Coin_LOCAL(), 99);
}

INSTANTIATE_TEST_SUITE_P(Items, LockedTapTest,
                         ::testing::Values(LockedCase{ItemType::SwordSet, 4, "WON AFTER A LEVEL"},
                                           LockedCase{ItemType::SwordSet, 5, "FILL THE RARE GAUGE"},
                                           LockedCase{ItemType::Ore, 6, "FOUND IN GIFT BOXES"},
                                           LockedCase{ItemType::BladeHandle, 1, "COSTS 100 COINS"}),
                         [](const auto& info) {
                           // LockedCase has no name field, so the type and index together give
                           // each case its own test name.
                           return std::string(ToString(info.param.type)) +
                                  std::to_string(info.param.uniqueIndex);
                         });

// Each card names its item, and the item the order asks for wears the order's tag.
TEST_F(ItemListTest, CardsNameTheirItemsAndTagTheOrdersOne) {
  // The order is the one the level start chose, not one set by the test, so its three items must
  // be among indices 0 to 4 for the tag count below to hold.
  const MissionTarget* target = missions->nowMissionTarget();
  ASSERT_NE(target, nullptr);
  for (ItemType type : {ItemType::SwordSet, ItemType::Ore, ItemType::BladeHandle}) {
    SCOPED_TRACE(ToString(type));
    Build(type, {0, 1, 2, 3, 4});
    int tagged = 0;
    for (const Ref<ItemBtn>& btn : List(type)->nowItemBtns) {
      const ItemData* item = btn->nowItemData.Get();
      EXPECT_EQ(btn->nameText->text, item->GetComponent<CatalogueEntry>()->displayName);
      // The name is laid out inside its own box with its own settings, so a name that wraps onto
      // too many lines fails on height even when its width fits.
      const Rect box = btn->nameText->rectTransform()->rect();
      const TextLayout layout =
          LayoutText(Font::DefaultText(), btn->nameText->text, btn->nameText->settings(), box);
      EXPECT_LE(layout.size.x, box.width()) << btn->nameText->text << " stays on its card";
      EXPECT_LE(layout.size.y, box.height()) << btn->nameText->text << " stays on its card";
      const bool ordered = item == target->Item(type);
      EXPECT_EQ(Shown(btn->orderMark), ordered) << btn->nameText->text;
      tagged += ordered ? 1 : 0;
    }
    // Exactly one tag per list: zero would mean the ordered item is not in it, two that the tag
    // went to a wrong card as well.
    EXPECT_EQ(tagged, 1);
  }
}

TEST_F(ItemListTest, AVideoUnlockLastsForThisLevelOnly) {
  // The offer has to be in place before Build, which decides the buttons' state. Sword set 6 then
  // sits at position 1.
  Offer(ItemType::SwordSet, 6);
  Build(ItemType::SwordSet, {0, 6});
  ItemBtn* offered = Btn(ItemType::SwordSet, 1);
  ASSERT_EQ(offered->nowBtnStatus, BtnStatus::RVUnlockable);
  EXPECT_FLOAT_EQ(offered->rvImageParent->transform()->localScale().x, ItemBtn::kActiveScale);
  EXPECT_FALSE(offered->loadingCircle->gameObject()->activeSelf()) << "a video is always ready";

  offered->OnClickedBtn();  // the broker grants it at once
  EXPECT_TRUE(log.Contains("RV시청했습니다."));
  // The unlock is a flag on the button and not on the item, so it survives RefreshAll but is gone
  // once the list is rebuilt.
  EXPECT_TRUE(offered->isUnlockedForThisLevel);
  EXPECT_EQ(offered->nowBtnStatus, BtnStatus::Unlocked);
  EXPECT_FALSE(Item(ItemType::SwordSet, 6)->IsOwned()) << "nothing is stored";
  List(ItemType::SwordSet)->RefreshAll();
  EXPECT_EQ(offered->nowBtnStatus, BtnStatus::Unlocked);
  // Now unlocked, the same button selects on a tap, and the stage takes sword set 6.
  offered->OnClickedBtn();
  EXPECT_EQ(UniqueIndexOf(stage->nowSwordSet.Get()), 6);

  // The next level builds new buttons: the same offer asks for a video again; without it the
  // sword set is locked.
  Build(ItemType::SwordSet, {0, 6});
  EXPECT_EQ(Btn(ItemType::SwordSet, 1)->nowBtnStatus, BtnStatus::RVUnlockable);
  // The order still names sword set 6, but with the mission's item type set to Coin there is no
  // video offer, so the rebuilt button falls back to JustLocked.
  missions->nowMissionItemType = ItemType::Coin;
  Build(ItemType::SwordSet, {0, 6});
  EXPECT_EQ(Btn(ItemType::SwordSet, 1)->nowBtnStatus, BtnStatus::JustLocked);
}

}  // namespace
}  // namespace hs
