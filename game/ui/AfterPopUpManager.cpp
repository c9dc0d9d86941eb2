/*
 * Runs the after-level panels strictly in turn: each is given its data, started and awaited before
 * the next one is touched. Rewards are looked up just before their panel opens, so they reflect
 * what the player owns at that moment. A panel that is not set is skipped, while the pauses
 * between panels remain.
 */
#include "game/ui/AfterPopUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/common/Singleton.h"
#include "game/items/ResourceManager.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {

AfterPopUpManager* AfterPopUpManager::Instance() { return FindSingleton<AfterPopUpManager>(); }

// Only a standard stage offers a blade here; other level types give null, as does a catalogue with
// no unowned Normal sword set. The list is fetched whatever the ownership, and the unowned pick is
// made from it afterwards.
ItemData* AfterPopUpManager::LevelClearRewardFor(LevelType levelType) {
  if (levelType != LevelType::StandardStage) return nullptr;
  const ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return nullptr;
  const ItemDataList normal =
      resources->GetItemDatas(ItemType::SwordSet, ItemGrade::Normal, ItemOwnStatus::DontCare);
  return ResourceManager::GetItemData_FirstOfNotOwned(&normal);
}

// Falls back to a 200-coin item once no Unique blade is left to win, so null comes back only
// without a ResourceManager or when the coin item itself is null.
ItemData* AfterPopUpManager::GaugeTarget() {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return nullptr;
  const ItemDataList unique =
      resources->GetItemDatas(ItemType::SwordSet, ItemGrade::Unique, ItemOwnStatus::DontCare);
  if (ItemData* blade = ResourceManager::GetItemData_FirstOfNotOwned(&unique)) return blade;
  return resources->ItemData_Coin(200);
}

Routine AfterPopUpManager::TotalAfterPopUpRoutine(int levelProgressIndex) {
  Log::Debug("TotalAfterPopUpRoutine발동되었습니다");
  const UIManager* ui = UIManager::Instance();
  // The last step's icon stays up through the level's end; the pop-ups' titles share its height.
  if (SimpleProgressBar* steps = ui ? ui->stepProgressBar.Get() : nullptr)
    steps->StartSimpleProgressBar(false);
  LevelProgressBar* bar = ui ? ui->levelProgressBar.Get() : nullptr;
  // A missing bar or plan is treated as a standard stage without gift boxes. Both answers are
  // copied into locals before the first co_await, so the plan pointer is not used after the
  // routine has been suspended.
  const LevelProgressPlan* plan = bar ? bar->GetLevelProgressPlan(levelProgressIndex) : nullptr;
  const LevelType levelType = plan ? plan->levelType : LevelType::StandardStage;
  const bool useGiftBox = plan && plan->useAfterPopUp_giftBox;

  const Component* panels[] = {afterPopUp_SwordComparison.Get(), afterPopUp_LevelClearReward.Get(),
                               afterPopUp_GiftBox.Get(), afterPopUp_GaugeGet.Get()};
  // Done for all four panels before the first one is prepared, including a gift box panel this
  // level may not show.
  for (const Component* panel : panels)
    if (panel)
      if (auto* anims = panel->GetComponent<TamsoAnimParent>()) anims->SetStartStatusAllChildren();

  if (AfterPopUp_SwordComparison* comparison = afterPopUp_SwordComparison.Get()) {
    const LevelStage* stage = LevelStage::Instance();
    const MissionManager* missions = MissionManager::Instance();
    const MissionTarget* mission = missions ? missions->nowMissionTarget() : nullptr;
    // Without a current mission the panel gets a default MissionTarget, not a null.
    comparison->InitializePanel(stage ? stage->nowSwordSet.Get() : nullptr,
                                mission ? *mission : MissionTarget{});
    co_await comparison->StartRoutine(comparison->PopUpRoutine());
  }

  if (AfterPopUp_LevelClearReward* reward = afterPopUp_LevelClearReward.Get()) {
    reward->InitializePanel(LevelClearRewardFor(levelType));
    co_await reward->StartRoutine(reward->PopUpRoutine());
  }
  co_await WaitSeconds(1.f);

  if (AfterPopUp_GaugeGet* gauge = afterPopUp_GaugeGet.Get()) {
    gauge->InitializePanel(GaugeTarget());
    co_await gauge->StartRoutine(gauge->PopUpRoutine());
  }
  co_await WaitSeconds(1.f);
  // Leaving here comes after the second pause, so a level without gift boxes waits two seconds in
  // total between and after its panels, and one with them three.
  if (!useGiftBox) co_return;

  if (AfterPopUp_GiftBox* giftBox = afterPopUp_GiftBox.Get()) {
    giftBox->InitializePanel();
    co_await giftBox->StartRoutine(giftBox->PopUpRoutine());
  }
  co_await WaitSeconds(1.f);
}

}  // namespace hs
