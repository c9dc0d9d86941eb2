/*
 * Shows the stored fill rising by one step and then either offers the item or waits for Continue.
 * InitializePanel must run before PopUpRoutine: it picks the item and clears nowExitTypeName, and
 * a leftover exit would end the wait at once. The buttons and the video's success only set that
 * field; AwaitExit polls it and lets the routine close the page.
 */
#include "game/ui/AfterPopUp_GaugeGet.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "engine/services/Platform.h"
#include "game/effects/ActionLoop.h"
#include "game/items/ItemData.h"
#include "game/items/SaveKeys.h"
#include "game/model/SwordSet.h"
#include "game/ui/AdManager.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs {

float AfterPopUp_GaugeGet::AfterPopUp_GaugeGet_Perone_Local() {
  return SaveData::ReadFloat(SaveKeys::AfterPopUpGaugePerone(), 0.f);
}

void AfterPopUp_GaugeGet::SetAfterPopUp_GaugeGet_Perone_Local(float perone) {
  SaveData::WriteFloat(SaveKeys::AfterPopUpGaugePerone(), perone);
}

void AfterPopUp_GaugeGet::InitializePanel(ItemData* item) {
  nowItemData = item;
  nowExitTypeName = ExitTypeName::None;
  // Emptied before the bar is set, so the page after a full gauge starts from 0.
  if (AfterPopUp_GaugeGet_Perone_Local() >= 1.f) SetAfterPopUp_GaugeGet_Perone_Local(0.f);
  SimpleGaugeBar* gauge = itemGaugeBar.Get();
  if (gauge) gauge->SetTargetPerone(AfterPopUp_GaugeGet_Perone_Local());
  // With no item the bar still shows the stored fill, but its pictures and the preview stay as
  // they were.
  if (!item) return;

  // The bar's background and fill take the same sprite at its native size, so the fill rises over
  // a matching shape.
  auto showPicture = [&](Image* img) {
    if (!img) return;
    img->sprite = item->repSpr;
    img->SetNativeSize();
  };
  PreviewCameraManager* previews = PreviewCameraManager::Instance();
  if (item->itemType == ItemType::Coin) {
    if (gauge) {
      showPicture(gauge->background.Get());
      showPicture(gauge->fillRect.Get());
      gauge->transform()->SetLocalScale(Vector3(6.f));
    }
    if (previews) previews->SetPreview_AfterPopUpCoin();
  } else if (item->itemType == ItemType::SwordSet) {
    if (gauge) {
      showPicture(gauge->background.Get());
      showPicture(gauge->fillRect.Get());
      // Set back to 1 explicitly, because an earlier coin reward leaves the gauge at scale 6.
      gauge->transform()->SetLocalScale(Vector3(1.f));
    }
    if (previews) previews->SetPreview_AfterPopUp(item->GetComponent<SwordSet>(), false);
  }
}

Routine AfterPopUp_GaugeGet::PopUpRoutine() {
  // The panel can be destroyed while the routine is suspended, so it is reached again through this
  // Ref after each wait instead of through `this`.
  const Ref<AfterPopUp_GaugeGet> self(this);
  Log::Debug("게이지 루틴 작동중입니다. ");
  co_await NextFrame();
  AfterPopUp_GaugeGet* panel = self.Get();
  if (!panel) co_return;

  panel->ShowStep(PopUpStepName::ItemGaugeUp);
  const float initial = AfterPopUp_GaugeGet_Perone_Local();
  // A step slightly above a third lets the third level reach the end: 0.3334, 0.6668, then 1.0002
  // clamped to 1. With 0.333 the third fill would stop at 0.999 and `won` would stay false.
  const float target = Clamp01(initial + kStepPerLevel);
  const bool won = target >= 1.f;
  const float duration = won ? 1.5f : 3.f;
  if (SimpleGaugeBar* gauge = panel->itemGaugeBar.Get()) gauge->StartGaugeRoutine();
  // The animation runs on the locals `initial` and `target`, so storing the new fill first does
  // not make it jump.
  SetAfterPopUp_GaugeGet_Perone_Local(target);

  float clock = 0.f;
  ActionLoop filling(SoundName::GaugeFill);
  while (true) {
    panel = self.Get();
    if (!panel) co_return;
    clock += Time::deltaTime();
    // Left unclamped because passing 1 ends the loop, while the value drawn is clamped and cannot
    // overshoot. From 0 toward 0.3334 over 3 seconds, a clock of 1.5 gives 0.1667, and the label
    // cuts that to 16%.
    const float t = clock / duration;
    const float value = initial + (target - initial) * Clamp01(t);
    if (SimpleGaugeBar* gauge = panel->itemGaugeBar.Get()) gauge->SetTargetPerone(value);
    if (Text* label = panel->gaugePeroneText.Get())
      label->text = std::to_string(static_cast<int>(std::trunc(value * 100.f))) + "%";
    Haptics::SelectionTick();
    filling.Set(t <= 1.f);
    // The bar and label have already received their final value in this pass; the half second lets
    // the player see it before the page changes.
    if (t > 1.f) {
      if (SimpleGaugeBar* gauge = panel->itemGaugeBar.Get()) gauge->StopGaugeRoutine();
      co_await WaitSeconds(0.5f);
      break;
    }
    co_await NextFrame();
  }

  panel = self.Get();
  if (!panel) co_return;
  panel->ShowStep(won ? PopUpStepName::AwaitSuggestItemRVBtn : PopUpStepName::AwaitContinueBtn);
  co_await panel->StartRoutine(panel->AwaitExit());
  if ((panel = self.Get())) panel->ShowStep(PopUpStepName::None);
}

// Ends as well when the panel is destroyed, so the routine awaiting it is not left hanging.
Routine AfterPopUp_GaugeGet::AwaitExit() {
  const Ref<AfterPopUp_GaugeGet> self(this);
  while (self && self->nowExitTypeName == ExitTypeName::None) co_await NextFrame();
}

void AfterPopUp_GaugeGet::Leave(ExitTypeName exit) {
  // Only the first button pressed counts: a second tap while the page pops out changes nothing.
  if (nowExitTypeName == ExitTypeName::None) nowExitTypeName = exit;
}

void AfterPopUp_GaugeGet::OnClickedBtn_Continue() { Leave(ExitTypeName::Continue); }
void AfterPopUp_GaugeGet::OnClickedBtn_NoThanks() { Leave(ExitTypeName::Denied); }

// Leaves the page open itself; the exit is set in WhenSuccess_AcceptRV, which has to be registered
// as a listener for this kind.
void AfterPopUp_GaugeGet::OnClickedBtn_AcceptRV() {
  if (AdManager* ads = AdManager::Instance())
    ads->OnVideoSuccessEvent(RVTypeName::AfterPopUp_GaugeGet_Claim, nullptr);
}

// The exit is checked and set before the item is given, so a repeated success, or one arriving
// after Continue or No Thanks, grants nothing.
void AfterPopUp_GaugeGet::WhenSuccess_AcceptRV() {
  if (nowExitTypeName != ExitTypeName::None) return;
  nowExitTypeName = ExitTypeName::Accepted;
  if (ItemData* item = nowItemData.Get()) item->SetIsOwned(true);
}

// The enum value itself is the step number handed to the UI system, so renumbering PopUpStepName
// would show different pages.
void AfterPopUp_GaugeGet::ShowStep(PopUpStepName step) {
  if (SimpleUISystem* ui = simpleUISystem.Get()) ui->MakeStepPlan(static_cast<int>(step));
}

}  // namespace hs
