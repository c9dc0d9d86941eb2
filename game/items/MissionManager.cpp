/*
 * Chooses what the next level asks for and drives the pop-up that offers it. The stored level
 * index gives a slot, the slot gives a level type, and the type decides how the sword set, handle
 * and ore are picked. The type and the target are kept together, because the pop-up, the accept
 * button and the video's success all go by the type. Accepting leads to the game scene, at once or
 * after a video; denying moves the index on, chooses again and returns to the initial scene.
 */
#include "game/items/MissionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/GameFlow.h"
#include "game/common/Singleton.h"
#include "game/items/DataController.h"
#include "game/items/ItemHelper.h"
#include "game/items/LevelCycle.h"
#include "game/items/MissionVideos.h"
#include "game/items/MissionWindow.h"
#include "game/items/ResourceManager.h"
#include "game/items/StepPlanning.h"

namespace hs {
namespace {

// A list that is too short gives nullptr, which StandardTarget then replaces with a random pick.
ItemData* Nth(const ItemDataList& list, size_t i) { return i < list.size() ? list[i] : nullptr; }
ItemData* Pick(ItemDataList list) { return ItemHelper::RandomItemData(std::move(list)); }

// The item types a standard level at `slot` can ask to unlock, from the steps it plays.
std::vector<ItemType> CandidateItemTypes(int slot) {
  // Stays empty when the slot has no steps or none of the three below; StandardTarget then skips
  // the advert choice and relies on its fallback picks.
  std::vector<ItemType> out;
  std::optional<std::vector<StepName>> steps = GetProperStepNames(LevelType::StandardStage, slot);
  if (!steps) return out;
  auto has = [&](StepName s) { return std::find(steps->begin(), steps->end(), s) != steps->end(); };
  if (has(StepName::SwordSelect)) out.push_back(ItemType::SwordSet);
  if (has(StepName::Sorting)) out.push_back(ItemType::Ore);
  if (has(StepName::HandleMaking)) out.push_back(ItemType::BladeHandle);
  return out;
}

const char* AdvertListLine(ItemType type) {
  switch (type) {
    case ItemType::SwordSet: return "이번 RV는, Blade Scrollview 에 등장예정 ";
    case ItemType::Ore: return "이번 RV는, Ore Color Scrollview 에 등장예정 ";
    case ItemType::BladeHandle: return "이번 RV는, Blade Handle Scrollview 에 등장예정 ";
    case ItemType::Coin: break;
  }
  return "";
}

}  // namespace

ItemData* MissionTarget::Item(ItemType type) const {
  switch (type) {
    case ItemType::SwordSet: return swordSet.Get();
    case ItemType::BladeHandle: return bladeHandle.Get();
    case ItemType::Ore: return ore.Get();
    case ItemType::Coin: return nullptr;
  }
  return nullptr;
}

MissionManager* MissionManager::Instance() { return FindSingleton<MissionManager>(); }

void MissionManager::ReselectMissionByLevelProgressIndex() {
  DataController* data = DataController::Instance();
  LevelCycle* cycle = LevelCycle::Instance();
  // Returning here leaves the previous mission and its type untouched.
  if (!data || !cycle || cycle->SlotCount() == 0) {
    Log::Error("no level cycle to choose a mission for");
    return;
  }
  // Read once, so that the level type, the bar's current slot and the debug line all speak of the
  // same slot.
  const int i = data->LevelProgressIndex_LOCAL();
  const LevelType slotType = cycle->SlotLevelType(i);
  cycle->SetLevelProgressPlan(i);
  Log::Debug("LevelProgressPlanIndex : ", i, "이고", ToString(slotType), "레벨타입으로 예상됨");
  nowMissionLevelType = slotType;
  nowMissionTarget_ = GetRandomMissionTarget(slotType);
}

MissionTarget MissionManager::GetRandomMissionTarget(LevelType levelType) {
  switch (levelType) {
    case LevelType::SpecialStage: return SpecialOrBonusTarget(ItemGrade::Special);
    case LevelType::BonusStage: return SpecialOrBonusTarget(ItemGrade::Bonus);
    case LevelType::StandardStage: break;
  }
  return StandardTarget();
}

MissionTarget MissionManager::SpecialOrBonusTarget(ItemGrade grade) {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return {};
  ItemDataList swordSets = resources->GetItemDatas(ItemType::SwordSet, grade, ItemOwnStatus::DontCare);
  ItemData* swordSet = ResourceManager::GetItemData_FirstOfNotCleared(&swordSets);
  // When the lookup yields nothing, any sword set of the grade may come up again.
  if (!swordSet) swordSet = Pick(swordSets);
  // An empty target is still stored as the mission, so nowMissionTarget() is then not nullptr but
  // its swordSet is. Callers have to test both.
  if (!swordSet) return {};
  return {swordSet, resources->PairedBladeHandle(*swordSet), resources->PairedOre(*swordSet)};
}

MissionTarget MissionManager::StandardTarget() {
  DataController* data = DataController::Instance();
  const int slot = data ? data->LevelProgressIndex_LOCAL() : 0;
  const int played = data ? data->StagePlayCount_LOCAL() : 0;
  const std::vector<ItemType> candidates = CandidateItemTypes(slot);
  // Coin means no list offers an advert unlock. It stays so for the first two levels and whenever
  // there are no candidates.
  nowMissionItemType = ItemType::Coin;
  auto standard = [&](ItemType type, ItemOwnStatus own) { return GetStandardScrollviewItems(type, own); };

  ItemData* swordSet = nullptr;
  ItemData* ore = nullptr;
  ItemData* handle = nullptr;
  // The first level is fixed apart from its handle: the first sword set and the first ore of the
  // regular lists, both made owned here so the player has them at hand. The handle is drawn from
  // those already owned.
  if (played == 0) {
    Log::Debug("첫 판!");
    swordSet = Nth(standard(ItemType::SwordSet, ItemOwnStatus::DontCare), 0);
    if (swordSet) swordSet->SetIsOwned(true);
    ore = Nth(standard(ItemType::Ore, ItemOwnStatus::DontCare), 0);
    if (ore) ore->SetIsOwned(true);
    handle = Pick(standard(ItemType::BladeHandle, ItemOwnStatus::OnlyOwned));
  } else if (played == 1) {
    Log::Debug("두번째 판!");
    // Index 1 is the second regular item, following on from the first level's index 0. Neither it
    // nor the handle is made owned here, while the ore comes from the owned ones.
    swordSet = Nth(standard(ItemType::SwordSet, ItemOwnStatus::DontCare), 1);
    ore = Pick(standard(ItemType::Ore, ItemOwnStatus::OnlyOwned));
    handle = Nth(standard(ItemType::BladeHandle, ItemOwnStatus::DontCare), 1);
  } else if (!candidates.empty()) {
    // The list is known not to be empty here, so there is always an index to draw.
    const ItemType wanted =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    nowMissionItemType = wanted;
    Log::Debug(AdvertListLine(wanted));
    // The wanted item is one the player still has to unlock by advert; the others are at hand.
    auto choose = [&](ItemType type) {
      // The flag is true only for the wanted type. If Ore is wanted, the ore comes from items open
      // to an advert unlock, while the sword set and handle come from the rest: those owned, or
      // for sale and affordable.
      return ItemHelper::RandomItemData(
          ItemHelper::SortRVAvailableStatus(standard(type, ItemOwnStatus::DontCare), type == wanted));
    };
    // Drawn once and reused below, since another call would draw again and could give a different
    // item. The order of these draws also matters: changing it changes what a given seed produces.
    ItemData* wantedItem = choose(wanted);
    swordSet = wanted == ItemType::SwordSet ? wantedItem : choose(ItemType::SwordSet);
    ore = wanted == ItemType::Ore ? wantedItem : choose(ItemType::Ore);
    handle = wanted == ItemType::BladeHandle ? wantedItem : choose(ItemType::BladeHandle);
  }

  // The three fallbacks catch a missing index, an empty filter result and a level without
  // candidates. They draw from all regular items whatever their ownership, so a member stays null
  // only when its whole list is empty.
  if (!swordSet) {
    Log::Debug("selectedSwordSet == null 이여서 비상용 발동");
    swordSet = Pick(standard(ItemType::SwordSet, ItemOwnStatus::DontCare));
  }
  if (!ore) {
    Log::Debug("selectedOre == null 이여서 비상용 발동");
    ore = Pick(standard(ItemType::Ore, ItemOwnStatus::DontCare));
  }
  if (!handle) {
    Log::Debug("selectedBladeHandle == null 이여서 비상용 발동");
    handle = Pick(standard(ItemType::BladeHandle, ItemOwnStatus::DontCare));
  }
  // The order follows MissionTarget's members, with the handle before the ore.
  return {swordSet, handle, ore};
}

ItemDataList MissionManager::GetStandardScrollviewItems(ItemType type, ItemOwnStatus ownStatus) const {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return {};
  // Normal items go first, so the fixed indices 0 and 1 of the first two levels fall on Normal
  // items as long as there are two of them.
  ItemDataList out = resources->GetItemDatas(type, ItemGrade::Normal, ownStatus);
  ItemDataList unique = resources->GetItemDatas(type, ItemGrade::Unique, ownStatus);
  out.insert(out.end(), unique.begin(), unique.end());
  return out;
}

void MissionManager::SetOnWithInitializePopUp(bool b) {
  // Without a mission there is nothing to show, so every window is hidden even when b is true.
  if (!nowMissionTarget_) {
    Log::Debug("선정된 미션이 없습니다");
    MissionPopUpPanelOn(false, nowMissionLevelType);
    return;
  }
  // The window is filled before it is shown, so it never opens with the previous target. Hiding
  // needs no filling.
  if (b)
    if (const MissionPopUpData* data = GetMissionPopUpData(nowMissionLevelType))
      if (GameObject* window = data->missionPopUp.Get())
        if (MissionWindow* popUp = window->GetComponent<MissionWindow>())
          popUp->InitializeMissionPopUp(*nowMissionTarget_);
  MissionPopUpPanelOn(b, nowMissionLevelType);
}

void MissionManager::MissionPopUpPanelOn(bool b, LevelType levelType) {
  // Visits every window, not just the matching one, so showing one type hides the others, and b =
  // false hides them all whatever the level type.
  for (MissionPopUpData& data : missionPopUpDatas) {
    GameObject* window = data.missionPopUp.Get();
    if (!window) continue;
    const bool shown = b && data.levelType == levelType;
    if (MissionWindow* popUp = window->GetComponent<MissionWindow>())
      popUp->SetShown(shown);
    else
      window->SetActive(shown);
  }
}

const MissionPopUpData* MissionManager::GetMissionPopUpData(LevelType levelType) const {
  for (const MissionPopUpData& data : missionPopUpDatas)
    if (data.levelType == levelType) return &data;
  return nullptr;
}

void MissionManager::OnClickedMissionAccept() {
  // Only a standard level starts from here. For the other types the pop-up stays up while the
  // video is requested, and StartLevel closes it on success.
  if (nowMissionLevelType == LevelType::StandardStage) {
    StartLevel();
    return;
  }
  if (MissionVideos* videos = MissionVideos::Instance()) videos->ShowMissionVideo(nowMissionLevelType);
}

void MissionManager::WhenSuccess_MissionRVBtn() {
  // A success that arrives while a standard mission is current is ignored.
  if (nowMissionLevelType == LevelType::SpecialStage || nowMissionLevelType == LevelType::BonusStage)
    StartLevel();
}

void MissionManager::OnClickedMissionDeny() {
  SetOnWithInitializePopUp(false);
  Log::Debug("Bonus 수락하셨습니다. progressIndex + 1");
  // The index has to be advanced before the new choice, which reads it back from the store. With 5
  // slots, denying at slot 4 stores 0 and the cycle starts over. The stage count is left alone, as
  // no level was completed.
  if (DataController* data = DataController::Instance())
    data->SetLevelProgressIndex_LOCAL(data->LevelProgressIndex_LOCAL() + 1);
  ReselectMissionByLevelProgressIndex();
  if (GameFlow* game = GameFlow::Instance()) game->MakeScene(SceneName::Initialize);
}

void MissionManager::StartLevel() {
  // Both ways of accepting meet here, so the pop-up is closed before the scene changes in either
  // case.
  SetOnWithInitializePopUp(false);
  if (GameFlow* game = GameFlow::Instance()) game->MakeScene(SceneName::InGame);
}

}  // namespace hs
