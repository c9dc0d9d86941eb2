/*
 * Lays out a three by three grid of gift boxes, one of them winning, and lets the player open them
 * for keys. InitializePanel deals the boxes and resets keys and exit, so it must run before
 * PopUpRoutine. Each tap then goes through WhenSelectedBtn, which spends a key, opens the box,
 * pays its reward and picks the next page. The routine only shows the first page and waits for
 * nowExitTypeName to change.
 */
#include "game/ui/AfterPopUp_GiftBox.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "game/anim/StaticMethod.h"
#include "game/effects/SoundManager.h"
#include "game/items/DataController.h"
#include "game/items/ResourceManager.h"
#include "game/ui/AdManager.h"

namespace hs {

// Unowned Unique handles and ores go into one pool with a single draw, so 2 handles and 6 ores
// make 8 candidates and the larger group comes up more often. Null means nothing is left to win.
ItemData* AfterPopUp_GiftBox::GetRandomItemData() const {
  const ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return nullptr;
  ItemDataList candidates =
      resources->GetItemDatas(ItemType::BladeHandle, ItemGrade::Unique, ItemOwnStatus::OnlyNotOwned);
  for (ItemData* ore : resources->GetItemDatas(ItemType::Ore, ItemGrade::Unique, ItemOwnStatus::OnlyNotOwned))
    candidates.push_back(ore);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void AfterPopUp_GiftBox::InitializePanel() {
  SetKeyCount(initialKeyCount);
  // The boxes of the previous pop-up are destroyed at once, before new ones are made under the
  // same parent, and the list is then cleared so no old box counts in IsAllBoxOpened.
  for (auto it = giftBoxBtns.rbegin(); it != giftBoxBtns.rend(); ++it)
    if (GiftBoxBtn* box = it->Get()) DestroyImmediate(box->gameObject());
  giftBoxBtns.clear();
  nowExitTypeName = ExitTypeName::None;

  ResourceManager* resources = ResourceManager::Instance();
  // Drawn once and used both for the picture on display and for the winning box, so the two agree.
  ItemData* best = GetRandomItemData();
  ItemData* coin = resources ? resources->itemData_coin.Get() : nullptr;
  if (Image* img = bestRewardDisplayerImg.Get())
    img->sprite = best ? best->repSpr : (coin ? coin->repSpr : nullptr);

  // Column and row are each 0, 1 or 2 and are drawn before the loops, so exactly one of the nine
  // cells matches.
  const int winColumn = Random::Range(0, 3);
  const int winRow = Random::Range(0, 3);
  const GameObject* boxTemplate = giftBoxBtnTemplate.Get();
  Transform* spawn = giftBoxBtnSpawnTr.Get();
  if (!boxTemplate || !spawn) return;
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      GameObject* copy = Instantiate(boxTemplate, spawn);
      copy->SetActive(true);
      // Centres the grid on the spawn point: indices 0, 1 and 2 give minus one spacing, 0 and plus
      // one spacing, with j running along x and k along y.
      const Vector2 at(-kGridSpacing + kGridSpacing * static_cast<float>(j),
                       -kGridSpacing + kGridSpacing * static_cast<float>(k));
      if (auto* rect = copy->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(at);
      else
        copy->transform()->SetLocalPosition({at.x, at.y, 0.f});
      GiftBoxBtn* box = copy->GetComponent<GiftBoxBtn>();
      if (!box) continue;
      giftBoxBtns.push_back(box);
      // A losing box holds coins in round tens: a draw of 137 becomes 13 by integer division and
      // then 130, so amounts run from 50 to 140.
      if (j == winColumn && k == winRow)
        box->InitializeGiftBoxBtn(this, best ? best : coin, kNoCandidateCoins);
      else
        box->InitializeGiftBoxBtn(this, coin, Random::Range(50, 150) / 10 * 10);
    }
}

// Shows the first n key pictures and hides the rest. A count above the number of pictures is still
// kept in full in nowKeyCount.
void AfterPopUp_GiftBox::SetKeyCount(int n) {
  nowKeyCount = n;
  for (size_t i = 0; i < keyImgs.size(); ++i)
    if (Image* key = keyImgs[i].Get())
      StaticMethod::CustomSetActive(key->gameObject(), static_cast<int>(i) < n);
}

// A destroyed box is skipped and does not hold up the result; an empty list counts as all opened.
bool AfterPopUp_GiftBox::IsAllBoxOpened() const {
  for (const Ref<GiftBoxBtn>& box : giftBoxBtns)
    if (const GiftBoxBtn* b = box.Get(); b && !b->IsOpened()) return false;
  return true;
}

void AfterPopUp_GiftBox::WhenSelectedBtn(GiftBoxBtn* box) {
  // Taps are ignored without a key, on a box already open and once the panel is closing, so none
  // of these costs a key or pays twice.
  if (!box || nowKeyCount <= 0 || box->IsOpened() || nowExitTypeName != ExitTypeName::None) return;
  SetKeyCount(nowKeyCount - 1);
  box->MakeStatus(box->isWinGiftBox ? GiftBoxStatus::Opened_Win : GiftBoxStatus::Opened_NotWin);
  PlaySound(SoundName::GiftOpen);
  GiveReward(*box);
  // Checked before the keys, so opening the last box with the last key leads to the final page and
  // not to an offer of keys that would have nothing to open.
  if (IsAllBoxOpened())
    ShowStep(PopUpStepName::AfterAllBoxesOpened);
  else if (nowKeyCount <= 0)
    ShowStep(PopUpStepName::SuggestAddMoreKey);
}

// A winning box marks its item as owned, and any other box adds its coins to the player's balance.
void AfterPopUp_GiftBox::GiveReward(const GiftBoxBtn& box) {
  if (box.isWinGiftBox) {
    if (ItemData* item = box.nowItemData.Get()) item->SetIsOwned(true);
  } else if (DataController* data = DataController::Instance()) {
    data->AddCoinAndRefresh(box.rewardCoinAmount);
  }
}

void AfterPopUp_GiftBox::OnClickedBtn_SuggestMoreKeyRV() {
  if (AdManager* ads = AdManager::Instance())
    ads->OnVideoSuccessEvent(RVTypeName::AfterPopUp_GiftBox_MoreKey, nullptr);
}

// The count is set back to initialKeyCount, not added to. Opened boxes stay open, so the new keys
// go to the remaining ones.
void AfterPopUp_GiftBox::WhenSuccess_SuggestMoreKeyRV() {
  SetKeyCount(initialKeyCount);
  ShowStep(PopUpStepName::SelectGiftBoxBtn);
}

// Opening boxes does not end this wait, since WhenSelectedBtn leaves nowExitTypeName alone. The
// Ref is checked after every frame because the panel may be destroyed meanwhile.
Routine AfterPopUp_GiftBox::PopUpRoutine() {
  const Ref<AfterPopUp_GiftBox> self(this);
  co_await NextFrame();
  if (AfterPopUp_GiftBox* panel = self.Get()) panel->ShowStep(PopUpStepName::SelectGiftBoxBtn);
  while (self && self->nowExitTypeName == ExitTypeName::None) co_await NextFrame();
  if (AfterPopUp_GiftBox* panel = self.Get()) panel->ShowStep(PopUpStepName::None);
}

void AfterPopUp_GiftBox::ShowStep(PopUpStepName step) {
  if (SimpleUISystem* ui = simpleUISystem.Get()) ui->MakeStepPlan(static_cast<int>(step));
}

}  // namespace hs
