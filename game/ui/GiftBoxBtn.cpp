/*
 * Sets up one gift box from its reward and switches between its three looks. Initialising stores
 * the reward, fills in only the side that this box can reveal, and ends closed. A click changes
 * nothing here: it hands the box to the panel.
 */
#include "game/ui/GiftBoxBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/anim/StaticMethod.h"
#include "game/ui/AfterPopUp_GiftBox.h"

namespace hs {

void GiftBoxBtn::InitializeGiftBoxBtn(AfterPopUp_GiftBox* panel, ItemData* reward, int coinAmount) {
  parentAfterPopUp_GiftBox = panel;
  nowItemData = reward;
  // A null reward counts as not winning, so it takes the coin branch. An ore passed with 120 coins
  // stores 0 and shows its picture; the coin item with 120 stores 120 and writes "120".
  isWinGiftBox = reward && (reward->itemType == ItemType::BladeHandle || reward->itemType == ItemType::Ore);
  rewardCoinAmount = isWinGiftBox ? 0 : coinAmount;
  if (isWinGiftBox) {
    if (Image* img = itemImg_openedWin.Get()) img->sprite = reward->repSpr;
  } else if (Text* label = rewardCoinAmountText_openedNotWin.Get()) {
    label->text = std::to_string(rewardCoinAmount);
  }
  MakeStatus(GiftBoxStatus::NotOpened);
}

void GiftBoxBtn::MakeStatus(GiftBoxStatus status) {
  nowGiftBoxStatus = status;
  auto show = [](const Ref<Image>& img, bool b) {
    if (Image* i = img.Get()) StaticMethod::CustomSetActive(i->gameObject(), b);
  };
  show(parent_notOpened, status == GiftBoxStatus::NotOpened);
  show(parent_openedWin, status == GiftBoxStatus::Opened_Win);
  show(parent_openedNotWin, status == GiftBoxStatus::Opened_NotWin);
}

void GiftBoxBtn::OnClickedBtn() {
  if (AfterPopUp_GiftBox* panel = parentAfterPopUp_GiftBox.Get()) panel->WhenSelectedBtn(this);
}

}  // namespace hs
