#pragma once
// One box of the gift-box grid: closed, opened with the best reward, or opened with coins. It owns
// its reward; the amount it shows is the amount it grants.
//
//   box->InitializeGiftBoxBtn(panel, coinRecordWith(120));   // shows 120 inside
//   box->OnClickedBtn();                                      // asks the panel to open it

#include <cstdint>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "game/items/ItemData.h"

namespace hs {

class AfterPopUp_GiftBox;

enum class GiftBoxStatus : int32_t { NotOpened = 0, Opened_Win = 1, Opened_NotWin = 2 };

class GiftBoxBtn final : public ComponentT<GiftBoxBtn> {
 public:
  // Content.
  Ref<Image> parent_notOpened;
  Ref<Image> parent_openedWin;
  Ref<Image> itemImg_openedWin;
  Ref<Image> parent_openedNotWin;
  Ref<Text> rewardCoinAmountText_openedNotWin;

  Ref<AfterPopUp_GiftBox> parentAfterPopUp_GiftBox;
  GiftBoxStatus nowGiftBoxStatus = GiftBoxStatus::NotOpened;
  Ref<ItemData> nowItemData;  // a handle, an ore, or the coin item
  int rewardCoinAmount = 0;   // coins in this box; the coin item is one shared record
  bool isWinGiftBox = false;

  // For coins, `coinAmount` is what the box shows and grants.
  void InitializeGiftBoxBtn(AfterPopUp_GiftBox* panel, ItemData* reward, int coinAmount);
  void MakeStatus(GiftBoxStatus status);
  bool IsOpened() const { return nowGiftBoxStatus != GiftBoxStatus::NotOpened; }
  void OnClickedBtn();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("parent_notOpened", parent_notOpened);
    r("parent_openedWin", parent_openedWin);
    r("itemImg_openedWin", itemImg_openedWin);
    r("parent_openedNotWin", parent_openedNotWin);
    r("rewardCoinAmountText_openedNotWin", rewardCoinAmountText_openedNotWin);
  }
  void VisitRefs(RefVisitor& v) override {
    v(parent_notOpened, parent_openedWin, itemImg_openedWin, parent_openedNotWin,
      rewardCoinAmountText_openedNotWin, parentAfterPopUp_GiftBox, nowItemData);
  }
};

}  // namespace hs
