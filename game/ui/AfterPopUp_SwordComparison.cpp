/*
 * Judges the finished sword against the mission and turns the result into marks, coins and level
 * progress. InitializePanel sets the marks and derives the reward from them; PopUpRoutine then
 * shows the matching step, waits for a button to set nowExitTypeName, and commits the outcome. The
 * two share the panel's marks, mission and coin item, so InitializePanel has to run before the
 * routine starts.
 */
#include "game/ui/AfterPopUp_SwordComparison.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/effects/SoundManager.h"
#include "game/items/DataController.h"
#include "game/items/ResourceManager.h"
#include "game/items/SaveKeys.h"
#include "game/model/SwordSet.h"
#include "game/ui/AdManager.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs {
namespace {

const ItemData* ItemOf(const Component* c) { return c ? c->GetComponent<ItemData>() : nullptr; }

}  // namespace

// The flag is stored before the image is looked up, so a mark without a picture still counts
// towards the reward.
void SwordComparisonData::SetPassed(const AfterPopUp_SwordComparison& panel, bool passed) {
  isPassed = passed;
  if (Image* img = fragmentImg.Get()) {
    img->sprite = passed ? panel.spr_passed : panel.spr_notPassed;
    img->SetNativeSize();
  }
}

// Clearing nowExitTypeName comes first because a value left from an earlier showing would end
// PopUpRoutine's wait at once. The marks are also reset, so an item without a fresh verdict counts
// as not matched.
void AfterPopUp_SwordComparison::InitializePanel(SwordSet* made, const MissionTarget& mission) {
  nowExitTypeName = ExitTypeName::None;
  nowSwordSet = made;
  nowMissionTarget = mission;
  for (SwordComparisonData& data : swordComparisonDatas) data.InitailizeSwordComparisonData(*this);

  const ItemData* madeItem = ItemOf(made);
  const ItemData* askedSet = mission.swordSet.Get();
  // The blade is matched by uniqueIndex because the made set is a working copy, whose ItemData is
  // a different object from the mission's even when both are the same blade.
  if (SwordComparisonData* blade = GetSwordComparisonData(SwordComparisonItem::Blade))
    blade->SetPassed(*this, madeItem && askedSet && madeItem->uniqueIndex == askedSet->uniqueIndex);
  // Catalogue entries are compared, not the pieces in the scene.
  const ResourceManager* resources = ResourceManager::Instance();
  if (SwordComparisonData* ore = GetSwordComparisonData(SwordComparisonItem::Ore)) {
    const ItemData* madeOre =
        made && resources ? resources->itemList_ore.GetItemData(made->pairedOreUniqueIndex) : nullptr;
    // The null test matters: with no ore found and none in the mission, two nulls would compare
    // equal and earn a match.
    ore->SetPassed(*this, madeOre && madeOre == mission.ore.Get());
  }
  if (SwordComparisonData* handle = GetSwordComparisonData(SwordComparisonItem::BladeHandle)) {
    const ItemData* madeHandle =
        made && resources ? resources->itemList_bladeHandle.GetItemData(made->pairedBladeHandleUniqueIndex)
                          : nullptr;
    handle->SetPassed(*this, madeHandle && madeHandle == mission.bladeHandle.Get());
  }

  // Read only after the three marks are set. With blade and handle matched and the ore wrong, the
  // count is 2 and the reward 200.
  const int reward = RewardCoinAmount();
  if (ResourceManager* resources = ResourceManager::Instance())
    nowItemData_coin = resources->ItemData_Coin(reward);
  if (Text* label = rewardCoinText.Get()) label->text = std::to_string(reward);
}

// GetSwordComparisonData returns the first entry for an item, so a duplicate entry stays unmarked
// after InitializePanel and adds nothing here.
int AfterPopUp_SwordComparison::NowIdenticalCount() const {
  int count = 0;
  for (const SwordComparisonData& data : swordComparisonDatas) count += data.isPassed ? 1 : 0;
  return count;
}

int AfterPopUp_SwordComparison::RewardCoinAmount() const {
  const int matches = NowIdenticalCount();
  return matches == 0 ? 75 : 100 * matches;
}

SwordComparisonData* AfterPopUp_SwordComparison::GetSwordComparisonData(SwordComparisonItem item) {
  for (SwordComparisonData& data : swordComparisonDatas)
    if (data.comparisonItem == item) return &data;
  return nullptr;
}

MissionTarget AfterPopUp_SwordComparison::MadeTarget() const {
  MissionTarget made;
  const SwordSet* set = nowSwordSet.Get();
  const ResourceManager* resources = ResourceManager::Instance();
  // Without a set or a catalogue the target goes back empty, so the caller must cope with null
  // pieces.
  if (!set || !resources) return made;
  // The sword made in play: the preview copies its blade (the working copy's, with what play did
  // to it) and dresses it in the chosen ore's colour and a fresh copy of the chosen handle.
  made.swordSet = set->GetComponent<ItemData>();
  made.ore = resources->itemList_ore.GetItemData(set->pairedOreUniqueIndex);
  made.bladeHandle = resources->itemList_bladeHandle.GetItemData(set->pairedBladeHandleUniqueIndex);
  return made;
}

// The panel may be destroyed while the routine is suspended, so it is fetched again through self
// after every wait and the routine ends if it is gone. In that case neither coins nor progress are
// written.
Routine AfterPopUp_SwordComparison::PopUpRoutine() {
  const Ref<AfterPopUp_SwordComparison> self(this);
  if (PreviewCameraManager* previews = PreviewCameraManager::Instance())
    previews->SetPreview_SwordComparison(nowMissionTarget, MadeTarget());
  Log::Debug("게이지 루틴 작동중입니다. ");
  co_await NextFrame();
  AfterPopUp_SwordComparison* panel = self.Get();
  if (!panel) co_return;
  // Decided once and reused below, so the step shown and the commit agree on whether the sword
  // failed.
  const bool failed = panel->NowIdenticalCount() == 0;
  PlaySound(failed ? SoundName::MissionFailed : SoundName::CoinCount);  // the reward counts up
  panel->ShowStep(failed ? PopUpStepName::SwordComparison_MissionFailed
                         : PopUpStepName::SwordComparison_MissionSuccess);
  while ((panel = self.Get()) && panel->nowExitTypeName == ExitTypeName::None) co_await NextFrame();
  if (!panel) co_return;

  // With no match, NoThanks leaves the level uncounted and RV_Accepted counts it. With one match
  // or more, either exit counts it.
  const bool counted = panel->nowExitTypeName == ExitTypeName::RV_Accepted || !failed;
  if (panel->nowExitTypeName == ExitTypeName::RV_Accepted && !failed)
    if (Text* label = panel->rewardCoinText.Get()) label->text = std::to_string(panel->RewardCoinAmount());
  // The level's result is one commit: a play counted always comes with its reward, and the
  // reward is never paid twice because the play was not counted.
  SaveData::WriteTogether([panel, counted] {
    if (counted) panel->SetThisSwordClear();
    // Outside the counted test on purpose: a failed sword that is not skipped still pays its 75
    // coins.
    if (ItemData* coin = panel->nowItemData_coin.Get()) coin->SetIsOwned(true);
  });
  panel->ShowStep(PopUpStepName::None);
}

// What is marked cleared is the set the player made, not the one the mission asked for, and after
// a skip the two can differ. The mission is reselected last, once the progress index has moved on
// by one.
void AfterPopUp_SwordComparison::SetThisSwordClear() {
  if (SwordSet* set = nowSwordSet.Get())
    if (ItemData* item = set->GetComponent<ItemData>()) item->SetIsCleared(true);
  if (DataController* data = DataController::Instance()) {
    data->SetStagePlayCount_LOCAL(data->StagePlayCount_LOCAL() + 1);
    data->SetLevelProgressIndex_LOCAL(data->LevelProgressIndex_LOCAL() + 1);
  }
  if (MissionManager* missions = MissionManager::Instance()) missions->ReselectMissionByLevelProgressIndex();
}

// Does not touch nowExitTypeName itself; the wait in PopUpRoutine goes on until
// WhenSuccess_AcceptRV_ClaimMoreCoin or the NoThanks handler sets it. Without an AdManager the tap
// does nothing.
void AfterPopUp_SwordComparison::OnClickedBtn_AcceptRV_ClaimMoreCoin() {
  if (AdManager* ads = AdManager::Instance())
    ads->OnVideoSuccessEvent(RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin, nullptr);
}

void AfterPopUp_SwordComparison::OnClickedBtn_AcceptRV_MissionSkip() {
  if (AdManager* ads = AdManager::Instance())
    ads->OnVideoSuccessEvent(RVTypeName::AfterPopUp_SwordComparison_MissionSkip, nullptr);
}

void AfterPopUp_SwordComparison::ShowStep(PopUpStepName step) {
  // The step travels as its number, so renumbering PopUpStepName changes which plan is requested.
  if (SimpleUISystem* ui = simpleUISystem.Get()) ui->MakeStepPlan(static_cast<int>(step));
}

}  // namespace hs
