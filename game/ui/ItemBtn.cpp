/*
 * Drives one list button from its item's ownership, price and video offer to what it shows and
 * what a tap does. InitializeBtn fills the button, Refresh derives nowBtnStatus, and SetBtnStatus
 * turns that status into visible parts. OnClickedBtn branches on the same status, so a change in
 * ownership has no effect on taps until the status is set again. A separate routine keeps the
 * video badge in step with the advert layer.
 */
#include "game/ui/ItemBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/anim/StaticMethod.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/DataController.h"
#include "game/items/SaveKeys.h"
#include "game/ui/AdManager.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/LockedFeedback.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

void SetShown(const Ref<Image>& image, bool shown) {
  if (Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

// Coin has no video kind of its own and shares the blade's with SwordSet.
RVTypeName UnlockVideoKind(ItemType itemType) {
  switch (itemType) {
    case ItemType::BladeHandle: return RVTypeName::UnlockForThisLevel_BladeHandle;
    case ItemType::Ore: return RVTypeName::UnlockForThisLevel_Ore;
    case ItemType::SwordSet:
    case ItemType::Coin: break;
  }
  return RVTypeName::UnlockForThisLevel_Blade;
}

}  // namespace

ItemScrollView* ItemBtn::ParentItemScrollView() const {
  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(itemType) : nullptr;
  return plan ? plan->itemScrollView.Get() : nullptr;
}

// A null item is accepted and gives an empty picture, a price of 0 and the normal frame.
// isUnlockedForThisLevel is left alone, so a video unlock lasts as long as the button does.
void ItemBtn::InitializeBtn(ItemData* item, bool rvDecided) {
  nowItemData = item;
  if (Image* preview = previewImg.Get()) {
    preview->sprite = item ? item->repSpr : nullptr;
    preview->SetNativeSize();
  }
  isSelected = false;
  btnAvailable = true;
  isRVdecided = rvDecided;
  if (Text* price = priceText.Get()) price->text = std::to_string(item ? item->price : 0);
  if (Text* name = nameText.Get()) {
    const CatalogueEntry* entry = item ? item->GetComponent<CatalogueEntry>() : nullptr;
    name->text = entry ? entry->displayName : "";
  }
  if (Image* frame = background.Get()) {
    frame->sprite = item && item->itemGrade == ItemGrade::Unique ? sprite_unique : sprite_normal;
    frame->SetNativeSize();
  }
  // Has to precede the routine below, whose loop runs only while the status is already
  // RVUnlockable.
  Refresh();
  // Ends the routine of an earlier initialisation, so that two never drive the same badge.
  StopRoutine(rewardDisplayRoutine);
  rewardDisplayRoutine = StartRoutine(RewardDisplayRoutine());
}

void ItemBtn::Refresh() {
  if (Image* check = checkImg.Get()) StaticMethod::CustomSetActive(check->gameObject(), isSelected);
  const ItemData* item = nowItemData.Get();
  if (Image* mark = orderMark.Get()) mark->gameObject()->SetActive(item && item->IsMissionIdentical());
  // With no item the status, lock and colours stay as they were; only the check and the order mark
  // have been updated.
  if (!item) return;
  BtnStatus status = BtnStatus::JustLocked;
  // The video offer is tested before ownership, so a button with the offer shows the badge until
  // its video is watched, whatever IsOwned says.
  if (isRVdecided)
    status = isUnlockedForThisLevel ? BtnStatus::Unlocked : BtnStatus::RVUnlockable;
  else if (item->IsOwned())
    status = BtnStatus::Unlocked;
  else if (item->IsPurchasableItem())
    status = BtnStatus::CoinUnlockable;
  SetBtnStatus(status);
  // An item within reach is drawn white. Otherwise only a video offer stays white, since it needs
  // no coins, and a coin item that costs too much turns grey.
  if (item->IsPurchasableItem() && item->IsPurchasablePrice())
    ColorGrayIfNotPurchasable(true);
  else
    ColorGrayIfNotPurchasable(nowBtnStatus == BtnStatus::RVUnlockable);
}

void ItemBtn::SetBtnStatus(BtnStatus status) {
  nowBtnStatus = status;
  const bool locked = status != BtnStatus::Unlocked;
  // The price and the video badge share one backing, so it is shown for either status, while the
  // parts in front of it are switched separately below.
  const bool badge = status == BtnStatus::CoinUnlockable || status == BtnStatus::RVUnlockable;
  SetShown(lockImg, locked);
  SetShown(buttonBackground, badge);
  if (Transform* price = coinAndPriceParent.Get())
    price->gameObject()->SetActive(status == BtnStatus::CoinUnlockable);
  SetShown(rvImageParent, status == BtnStatus::RVUnlockable);
}

// Colours are overwritten rather than blended, so passing true fully undoes an earlier grey.
void ItemBtn::ColorGrayIfNotPurchasable(bool isPurchasable) {
  const Color color = isPurchasable ? Color::White() : kGray;
  if (Image* backing = buttonBackground.Get()) backing->color = color;
  const Transform* price = coinAndPriceParent.Get();
  if (!price) return;
  for (Image* image : price->gameObject()->GetComponentsInChildren<Image>(true)) image->color = color;
  for (Text* label : price->gameObject()->GetComponentsInChildren<Text>(true)) label->color = color;
}

void ItemBtn::UnlockIfPurchasable(int payment) {
  DataController* data = DataController::Instance();
  // Exactly enough is enough: 100 coins cover a payment of 100, while 99 are refused with nothing
  // changed.
  if (!data || data->Coin_LOCAL() < payment) {
    Log::Warning("구매실패");
    return;
  }
  Log::Warning("구매성공.");
  // Paid and owned in one commit: never coins gone without the item, nor the item for free.
  SaveData::WriteTogether([this, data, payment] {
    data->PurchaseIfPurchasable(payment);
    if (ItemData* item = nowItemData.Get()) item->SetIsOwned(true);
  });
  // Must follow the commit, because Refresh reads the new ownership to arrive at Unlocked.
  Refresh();
}

void ItemBtn::OnClickedBtn() {
  if (!btnAvailable) {
    Log::Warning("버튼 클릭 불가능상태입니다.");
    return;
  }
  if (isSelected) {
    Log::Warning("이미 선택상태입니다.");
    return;
  }
  switch (nowBtnStatus) {
    case BtnStatus::JustLocked:
      Log::Debug("JustLocked 아무것도하지않겠음.");
      AnswerLockedTap();
      return;
    case BtnStatus::CoinUnlockable: {
      const ItemData* item = nowItemData.Get();
      const DataController* data = DataController::Instance();
      if (!item || !data) return;
      // Tested here as well as in UnlockIfPurchasable, which only logs a shortfall; this way the
      // player gets the locked answer with the price.
      if (data->Coin_LOCAL() < item->price) {
        AnswerLockedTap();
        return;
      }
      UnlockIfPurchasable(item->price);
      SetBtnStatus(BtnStatus::Unlocked);
      return;
    }
    case BtnStatus::RVUnlockable:
      // The status does not change on the tap. The button goes along with the request, and
      // WhenSuccessRVBtn does the unlocking.
      if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideo(UnlockVideoKind(itemType), this);
      return;
    case BtnStatus::Unlocked:
      // isSelected is not set here; the choice is handed to the list.
      if (ItemScrollView* list = ParentItemScrollView()) list->SetSelectedBtn(this);
      return;
  }
}

// The order of the tests decides the words. A coin-unlockable item priced 250 says "COSTS 250
// COINS"; after that, Unique is tested before the item type, so a Unique sword set names the gauge
// and only other sword sets say they are won after a level.
std::string ItemBtn::LockedWords() const {
  const ItemData* item = nowItemData.Get();
  if (!item) return "LOCKED";
  if (nowBtnStatus == BtnStatus::CoinUnlockable) return "COSTS " + std::to_string(item->price) + " COINS";
  if (item->itemGrade == ItemGrade::Unique)
    return item->itemType == ItemType::SwordSet ? "FILL THE RARE GAUGE" : "FOUND IN GIFT BOXES";
  if (item->itemType == ItemType::SwordSet) return "WON AFTER A LEVEL";
  return "LOCKED";
}

void ItemBtn::AnswerLockedTap() {
  // A button without a LockedFeedback component stays silent.
  if (LockedFeedback* feedback = GetComponent<LockedFeedback>()) feedback->Play(LockedWords());
}

void ItemBtn::WhenSuccessRVBtn() {
  Log::Debug("RV시청했습니다.");
  // The flag is what makes the unlock last: Refresh reads it for buttons with the offer, and
  // without it the next Refresh would bring the video badge back.
  isUnlockedForThisLevel = true;
  SetBtnStatus(BtnStatus::Unlocked);
}

// The badge and the spinner are opposites: while loading, the badge shrinks to 0.6 and dims as the
// spinner shows.
void ItemBtn::ApplyRewardLook(bool ready) {
  if (Image* badge = rvImageParent.Get()) {
    badge->transform()->SetLocalScale(Vector3(ready ? kActiveScale : kLoadingScale));
    badge->color = ready ? kActiveColor : kLoadingColor;
  }
  if (SimpleRotating* spinner = loadingCircle.Get()) spinner->gameObject()->SetActive(!ready);
}

Routine ItemBtn::RewardDisplayRoutine() {
  // Runs on this button, so `this` is alive at every resume.
  ApplyRewardLook(true);
  // Readiness is polled every frame because it can change either way while the offer stands. For
  // any other status the loop is skipped and the routine ends at once.
  while (nowBtnStatus == BtnStatus::RVUnlockable && !isUnlockedForThisLevel) {
    Log::Debug("리워드 감지");
    const AdManager* ads = AdManager::Instance();
    ApplyRewardLook(ads && ads->IsRewardedReady());
    co_await NextFrame();
  }
  // The last poll may have left the loading look, so the badge is put back to full size and the
  // spinner hidden.
  ApplyRewardLook(true);
}

}  // namespace hs
