#pragma once
// The mission: the sword set, handle and ore the next level asks for, chosen for the player's slot
// in the level cycle, and the mission pop-up's buttons.
//
//   MissionManager* missions = MissionManager::Instance();
//   const MissionTarget* target = missions->nowMissionTarget();
//   if (!target || !target->swordSet) missions->ReselectMissionByLevelProgressIndex();
//   missions->SetOnWithInitializePopUp(true);
//   // accept -> GameManager::MakeScene(InGame); deny -> skip the slot, MakeScene(Initialize)
//
// The mission is chosen at the end of the previous level (or on the first StageSelect after a
// start) and lives in memory only. Draws come from the seeded random source, so a seed repeats a
// run. Special and bonus missions start only once a rewarded advert has been watched.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/items/ItemData.h"
#include "game/items/LevelType.h"

namespace hs {

struct MissionTarget {
  Ref<ItemData> swordSet;
  Ref<ItemData> bladeHandle;
  Ref<ItemData> ore;

  // The target's item of that type; nullptr for Coin.
  ItemData* Item(ItemType type) const;
  void VisitRefs(RefVisitor& v) { v(swordSet, bladeHandle, ore); }
};

struct MissionPopUpData {
  LevelType levelType = LevelType::StandardStage;
  Ref<GameObject> missionPopUp;  // the pop-up window for levels of that type

  void VisitRequiredRefs(RequiredRefs& r) const { r("missionPopUp", missionPopUp); }
  void VisitRefs(RefVisitor& v) { v(missionPopUp); }
};

class MissionManager final : public ComponentT<MissionManager> {
 public:
  static MissionManager* Instance();

  // Content.
  std::vector<MissionPopUpData> missionPopUpDatas;

  LevelType nowMissionLevelType = LevelType::StandardStage;
  // The list that offers the mission's item for a rewarded-advert unlock; Coin: none of them.
  ItemType nowMissionItemType = ItemType::Coin;

  // nullptr until the first choice.
  MissionTarget* nowMissionTarget() { return nowMissionTarget_ ? &*nowMissionTarget_ : nullptr; }
  const MissionTarget* nowMissionTarget() const { return nowMissionTarget_ ? &*nowMissionTarget_ : nullptr; }

  void ReselectMissionByLevelProgressIndex();
  MissionTarget GetRandomMissionTarget(LevelType levelType);
  // Normal then Unique items of the type, with that ownership filter.
  ItemDataList GetStandardScrollviewItems(ItemType type, ItemOwnStatus ownStatus) const;

  void SetOnWithInitializePopUp(bool b);
  void MissionPopUpPanelOn(bool b, LevelType levelType);
  const MissionPopUpData* GetMissionPopUpData(LevelType levelType) const;

  // A standard level starts at once; a special or bonus one asks the rewarded-video broker, whose
  // success calls WhenSuccess_MissionRVBtn.
  void OnClickedMissionAccept();
  void WhenSuccess_MissionRVBtn();
  void OnClickedMissionDeny();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r.Records("missionPopUpDatas", missionPopUpDatas);
  }
  void VisitRefs(RefVisitor& v) override {
    v(missionPopUpDatas);
    if (nowMissionTarget_) v(*nowMissionTarget_);
  }

 private:
  MissionTarget SpecialOrBonusTarget(ItemGrade grade);
  MissionTarget StandardTarget();
  void StartLevel();

  std::optional<MissionTarget> nowMissionTarget_;
};

}  // namespace hs
