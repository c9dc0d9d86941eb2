/*
 * Offers either a sword set or coins and grants it on Continue. Both kinds are kept in
 * nowItemData_swordSet, so the button grants them through the same call without knowing which it
 * holds. PopUpRoutine opens the page, waits in AwaitExit and closes the page again.
 */
#include "game/ui/AfterPopUp_LevelClearReward.h"

#include <string>

#include "game/items/ResourceManager.h"
#include "game/model/SwordSet.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs {

void AfterPopUp_LevelClearReward::InitializePanel(ItemData* swordSet) {
  // Cleared for each use, since a Continue left from the last level would end the wait at once.
  nowExitTypeName = ExitTypeName::None;
  PreviewCameraManager* previews = PreviewCameraManager::Instance();
  Text* label = rewardTopDescText.Get();
  if (swordSet) {
    if (label) label->text = "A NEW BLADE\n UNLOCKED!";
    if (previews) previews->SetPreview_AfterPopUp(swordSet->GetComponent<SwordSet>(), false);
    nowItemData_swordSet = swordSet;
    return;
  }
  if (label) label->text = "COIN " + std::to_string(kCoinReward);
  ResourceManager* resources = ResourceManager::Instance();
  // Replaces the blade of an earlier level. Without a resource manager it becomes null, and
  // Continue then leaves without a reward.
  nowItemData_swordSet = resources ? resources->ItemData_Coin(kCoinReward) : nullptr;
  if (previews) previews->SetPreview_AfterPopUpCoin();
}

Routine AfterPopUp_LevelClearReward::PopUpRoutine() {
  const Ref<AfterPopUp_LevelClearReward> self(this);
  co_await NextFrame();
  if (AfterPopUp_LevelClearReward* panel = self.Get())
    if (SimpleUISystem* ui = panel->simpleUISystem.Get())
      ui->MakeStepPlan(static_cast<int>(PopUpStepName::UnlockNewBlade));
  // The panel is fetched from self again after each wait, as it may have been destroyed meanwhile.
  if (AfterPopUp_LevelClearReward* panel = self.Get()) co_await panel->StartRoutine(panel->AwaitExit());
  if (AfterPopUp_LevelClearReward* panel = self.Get())
    if (SimpleUISystem* ui = panel->simpleUISystem.Get())
      ui->MakeStepPlan(static_cast<int>(PopUpStepName::None));
}

Routine AfterPopUp_LevelClearReward::AwaitExit() {
  const Ref<AfterPopUp_LevelClearReward> self(this);
  while (self && self->nowExitTypeName != ExitTypeName::Continue) co_await NextFrame();
}

void AfterPopUp_LevelClearReward::OnClickedBtn_Continue() {
  // A second tap while the page pops out must not pay twice.
  if (nowExitTypeName == ExitTypeName::Continue) return;
  // Stored before the grant, which is what makes the test above stop a second tap.
  nowExitTypeName = ExitTypeName::Continue;
  if (ItemData* reward = nowItemData_swordSet.Get()) reward->SetIsOwned(true);
}

}  // namespace hs
