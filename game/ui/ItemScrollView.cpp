/*
 * Turns a level's items into a row of buttons and carries the chosen item over to the stage's
 * current sword. A build hides the list, drops the old buttons, creates the new ones and lays them
 * out once they all exist. On a selection, the list's item type decides whether the ore, the
 * handle or the whole sword set changes. The Next flag links the click handler to the waiting
 * routine: the click sets it, the routine polls it each frame, and the next build clears it.
 */
#include "game/ui/ItemScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/anim/StaticMethod.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeHandle.h"
#include "game/model/LevelStage.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

constexpr float kHandleDropBelow = 4.f;  // a new handle rises this far into the blade's socket
constexpr float kHandleFitSeconds = 0.4f;

void SetTutorial(TutorialMent ment, bool on) {
  if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->SetActiveTutorial(ment, on);
}

}  // namespace

// Looks the stage up again for as long as the reference is empty, so callers must be ready for
// nullptr.
LevelStage* ItemScrollView::Stage() {
  if (!stageManager) stageManager = LevelStage::Instance();
  return stageManager.Get();
}

void ItemScrollView::InitializeSimpleScrollView(ItemType type, const ItemDataList& items) {
  itemType = type;
  // These resets come before the checks that can return early, so a build that fails still leaves
  // the list hidden and Next unpressed.
  SetOn(false, false, false);
  isNextBtnClicked = false;

  if (RectTransform* strip = btnContent.Get()) {
    StaticMethod::DestroyAllChildren(strip->transform());
    strip->SetAnchoredPosition({0.f, 0.f});
  }
  nowItemBtns.clear();
  // The old buttons go at the end of the frame; a selection from the last level must not be read.
  nowItemBtn = nullptr;

  const int perPage = std::max(1, itemCountPerPage);
  // Division rounded up: with 4 per page, 8 items give 7 / 4 + 1 = 2 pages and 9 items give 8 / 4
  // + 1 = 3.
  totalPageCount = (static_cast<int>(items.size()) - 1) / perPage + 1;

  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(type) : nullptr;
  const GameObject* btnTemplate = plan ? plan->btnTemplate.Get() : nullptr;
  RectTransform* strip = btnContent.Get();
  // A template can only come from a plan, and a plan only from the UI manager, so both are used
  // below without another check.
  if (!btnTemplate || !strip) {
    Log::Error("item list ", ToString(type), ": no button template or strip to build on");
    return;
  }
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  const bool offersThisType = missions && missions->nowMissionItemType == type;
  for (ItemData* item : items) {
    ItemBtn* btn = Instantiate(btnTemplate, strip->transform())->GetComponent<ItemBtn>();
    if (!btn) {
      Log::Error("item list ", ToString(type), ": the button template has no ItemBtn");
      return;
    }
    btn->gameObject()->SetActive(true);
    nowItemBtns.push_back(btn);
    const bool isRVdecided = offersThisType && target && target->Item(type) == item;
    btn->InitializeBtn(item, isRVdecided);
  }
  ReArrangeBtns(nowItemBtns, plan->btnPadding);
  RefreshAll();
  Log::Debug("totalPageCount ", totalPageCount, "/", ui->CanvasWidth() * static_cast<float>(totalPageCount));
}

// The padding is the step from one button to the next, not the gap between them: with 150 they
// stand at 20, 170 and 320. A missing button still takes up its step, because the position comes
// from the index.
void ItemScrollView::ReArrangeBtns(const std::vector<Ref<ItemBtn>>& buttons, int padding) {
  RectTransform* strip = btnContent.Get();
  if (!strip) return;
  const float p = static_cast<float>(padding);
  for (size_t i = 0; i < buttons.size(); ++i) {
    ItemBtn* btn = buttons[i].Get();
    RectTransform* rt = btn ? btn->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    btn->transform()->SetParent(transform(), false);
    rt->SetAnchoredPosition({kStripMargin + p * static_cast<float>(i), 0.f});
  }
  // Four buttons at a step of 150 need 4 * 150 + 2 * 20 = 640. The buttons are outside the strip
  // at this point, so resizing it cannot shift them.
  strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   p * static_cast<float>(buttons.size()) + 2.f * kStripMargin);
  const float stripY = strip->transform()->position().y;
  for (const Ref<ItemBtn>& ref : buttons) {
    ItemBtn* btn = ref.Get();
    if (!btn) continue;
    btn->transform()->SetParent(strip->transform(), true);
    Vector3 world = btn->transform()->position();
    world.y = stripY;
    btn->transform()->SetPosition(world);
  }
}

void ItemScrollView::SetOn(bool blackPanelOn, bool nextBtnOn, bool usePerformance) {
  RefreshAll();
  const std::pair<SimpleAnim*, bool> parts[] = {{blackPanel.Get(), blackPanelOn}, {nextBtn.Get(), nextBtnOn}};
  for (const auto& [anim, on] : parts) {
    if (!anim) continue;
    if (usePerformance)
      anim->SetAnim(on, false);
    else if (on)
      anim->SetEndStatusAndBake();
    else
      anim->SetStartStatus();
  }
}

void ItemScrollView::RefreshAll() {
  for (const Ref<ItemBtn>& btn : nowItemBtns)
    if (ItemBtn* b = btn.Get()) b->Refresh();
}

// Choosing the current button again returns early, so its item is not applied twice. A nullptr
// after a choice clears the selection and applies no item, but still brings up the backdrop and
// Next.
void ItemScrollView::SetSelectedBtn(ItemBtn* target) {
  if (target == nowItemBtn.Get()) {
    Log::Warning("이미 그 버튼인것으로 예상됨");
    return;
  }
  nowItemBtn = target;
  SetSelectedOnlyOneBtn(target);
  if (const ItemData* item = target ? target->nowItemData.Get() : nullptr) ApplySelection(*item);
  RefreshAll();
  SetOn(true, true, true);
}

void ItemScrollView::SetSelectedOnlyOneBtn(ItemBtn* target) {
  for (const Ref<ItemBtn>& btn : nowItemBtns)
    if (ItemBtn* b = btn.Get()) b->isSelected = b == target;
  RefreshAll();
}

// Goes by the type given to the last build, not by anything in the item, so the item must come
// from this list.
void ItemScrollView::ApplySelection(const ItemData& item) {
  switch (itemType) {
    case ItemType::Ore: ApplyOre(item); return;
    case ItemType::BladeHandle: ApplyBladeHandle(item); return;
    case ItemType::SwordSet: ApplySwordSet(item); return;
    case ItemType::Coin: return;
  }
}

void ItemScrollView::ApplyOre(const ItemData& item) {
  LevelStage* stage = Stage();
  if (!stage) return;
  if (SwordSet* sword = stage->nowSwordSet.Get()) sword->pairedOreUniqueIndex = item.uniqueIndex;
  stage->ChangeAnswerOre(item.GetComponent<Ore>());
}

void ItemScrollView::ApplyBladeHandle(const ItemData& item) {
  SetTutorial(TutorialMent::ChooseYourHandle, false);
  LevelStage* stage = Stage();
  SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  if (!sword) return;
  // Stored before the model checks, so the pairing is kept even when no handle can be shown.
  sword->pairedBladeHandleUniqueIndex = item.uniqueIndex;
  Blade* blade = sword->blade.Get();
  const Transform* point = blade ? blade->bladeHandlePoint.Get() : nullptr;
  const BladeHandle* original = item.GetComponent<BladeHandle>();
  if (!point || !original) {
    Log::Error("item list: no handle model or blade socket for handle ", item.uniqueIndex);
    return;
  }
  original->EnsureLoaded();
  BladeHandle* handle = Instantiate(original, stage->stageEnv.Get());
  // Lowered along world y: for a socket at height 10 the handle starts at 6, and the equip call
  // gets 0.4 seconds to fit it.
  handle->transform()->SetPosition(point->position() - Vector3(0.f, kHandleDropBelow, 0.f));
  handle->gameObject()->SetActive(true);  // catalogue templates are kept inactive
  blade->EquipBladeHandleOnHere(handle, kHandleFitSeconds);
}

void ItemScrollView::ApplySwordSet(const ItemData& item) {
  if (LevelStage* stage = Stage()) stage->MakeSwordSet(item.GetComponent<SwordSet>());
  const DataController* data = DataController::Instance();
  // The pointing hint moves from the first finger to the second only while no stage has been
  // played; the text hint is hidden either way.
  if (data && data->StagePlayCount_LOCAL() == 0) {
    SetTutorial(TutorialMent::ChooseYourBladeFinger1, false);
    SetTutorial(TutorialMent::ChooseYourBladeFinger2, true);
  }
  SetTutorial(TutorialMent::ChooseYourBladeMent, false);
}

void ItemScrollView::OnClickedNextBtn() {
  const SimpleAnim* next = nextBtn.Get();
  if (!next || !next->isOn) return;
  isNextBtnClicked = true;
  SetOn(false, false, true);
}

// The flag is tested before the first wait, so an earlier click is not missed. It is not used up
// here: a second wait before the next build ends at once.
Routine ItemScrollView::AwaitNextBtnClickedRoutine() {
  // Runs on this list, so `this` is alive at every resume.
  while (!isNextBtnClicked) co_await NextFrame();
}

}  // namespace hs
