/*
 * Answers questions about one item by combining its content fields with flags in the save store,
 * the coin balance and the current mission. The owned and cleared flags are keyed by type and
 * unique index and are read from the store on each call, not cached here. Where a manager is
 * absent, the answers that need it fall back to false or 0.
 */
#include "game/items/ItemData.h"

#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/items/SaveKeys.h"

namespace hs {

std::string ItemData::ParamDefaultStr() const { return SaveKeys::ItemStem(itemType, uniqueIndex); }

bool ItemData::IsOwned() const {
  if (itemType == ItemType::Coin) return false;
  return SaveData::ReadFlag(SaveKeys::ItemOwned(itemType, uniqueIndex), false);
}

void ItemData::SetIsOwned(bool value) {
  if (itemType == ItemType::Coin) {
    if (DataController* data = DataController::Instance()) data->AddCoinAndRefresh(amount);
    return;
  }
  SaveData::WriteFlag(SaveKeys::ItemOwned(itemType, uniqueIndex), value);
}

bool ItemData::IsCleared() const {
  return SaveData::ReadFlag(SaveKeys::ItemCleared(itemType, uniqueIndex), false);
}
void ItemData::SetIsCleared(bool value) {
  SaveData::WriteFlag(SaveKeys::ItemCleared(itemType, uniqueIndex), value);
}

bool ItemData::IsPurchasableItem() const {
  return (itemType == ItemType::BladeHandle || itemType == ItemType::Ore) && itemGrade == ItemGrade::Normal;
}

bool ItemData::IsPurchasablePrice() const {
  DataController* data = DataController::Instance();
  return data && data->IsPurchasable(price);
}

bool ItemData::IsRVAvailableStatus() const {
  if (IsOwned()) return false;
  // A Normal ore priced 50 qualifies with 30 coins but not with 80; a Unique ore qualifies at any
  // balance, as it is not for sale.
  return !IsPurchasableItem() || !IsPurchasablePrice();
}

bool ItemData::IsMissionIdentical() const {
  MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  if (!target) return false;
  const ItemData* wanted = target->Item(itemType);
  return wanted && wanted->uniqueIndex == uniqueIndex;
}

int ItemData::DuplicatedUniqueIndexCount() const {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return 0;
  int count = 0;
  // An item in the catalogue counts itself, so 1 means unique and 2 a clash.
  for (const ItemData* item : resources->GetItemDatas(itemType, itemGrade, ItemOwnStatus::DontCare))
    if (item->uniqueIndex == uniqueIndex) ++count;
  return count;
}

std::string ItemData::DuplicatedUniqueIndexCountStr() const {
  return "중복된 Unique Index 수 : " + std::to_string(DuplicatedUniqueIndexCount());
}

void ItemData::InitializeItemData() {
  // Written again on each call; an item without the flag keeps whatever is stored.
  if (isDefaultPurchased) SetIsOwned(true);
}

}  // namespace hs
