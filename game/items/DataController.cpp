#include "game/items/DataController.h"

#include "game/common/Singleton.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/items/SaveKeys.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

int ReduceBySlots(int value) {
  const int slots = DataController::LevelSlotCount();
  return slots == 0 ? value : WrapIndex(value, slots);
}

void RefreshHud() {
  if (UIManager* ui = UIManager::Instance()) ui->RefreshAllUI();
}

}  // namespace

DataController* DataController::Instance() {
  static Ref<DataController> cache;
  return FindSingleton(cache);
}

int DataController::LevelSlotCount() {
  const LevelProgressBar* bar = HudLevelProgressBar();
  return bar ? bar->SlotCount() : 0;
}

int DataController::StagePlayCount_LOCAL() const { return SaveData::ReadInt(SaveKeys::StagePlayCount(), 0); }
void DataController::SetStagePlayCount_LOCAL(int value) {
  SaveData::WriteInt(SaveKeys::StagePlayCount(), value);
}

int DataController::LevelProgressIndex_LOCAL() const {
  return ReduceBySlots(SaveData::ReadInt(SaveKeys::LevelProgressIndex(), 0));
}
void DataController::SetLevelProgressIndex_LOCAL(int value) {
  SaveData::WriteInt(SaveKeys::LevelProgressIndex(), ReduceBySlots(value));
}

int DataController::Coin_LOCAL() const { return SaveData::ReadInt(SaveKeys::Coin(), 0); }
void DataController::SetCoin_LOCAL(int value) { SaveData::WriteInt(SaveKeys::Coin(), value); }

void DataController::PurchaseIfPurchasable(int targetPrice) {
  const int coins = Coin_LOCAL();
  if (coins >= targetPrice) SetCoin_LOCAL(coins - targetPrice);
  RefreshHud();
}

void DataController::AddCoinAndRefresh(int coinAmountToAdd) {
  SetCoin_LOCAL(Coin_LOCAL() + coinAmountToAdd);
  RefreshHud();
}

void DataController::MakeCoinForTest(int targetCoin) {
  SetCoin_LOCAL(targetCoin);
  RefreshHud();
}

void DataController::MakeAllItemsOwned(bool b) {
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources) return;
  for (ItemData* item : resources->AllItemDatas()) item->SetIsOwned(b);
}

}  // namespace hs
