/*
 * Passes the player's counters to and from the save store. The level index is the one value
 * reduced by the slot count, on the way in and on the way out; the stage count and the coins go
 * through as they are. The coin operations read the balance, write the new one and then refresh
 * the HUD, in that order, so the labels read the new value. The development operations learn of
 * failure by comparing the store's failure count before and after their writes.
 */
#include "game/items/DataController.h"

#include <cstdint>

#include "engine/store/SaveStore.h"
#include "game/common/Singleton.h"
#include "game/common/SoundPlayer.h"
#include "game/items/HudLabels.h"
#include "game/items/ItemData.h"
#include "game/items/LevelCycle.h"
#include "game/items/ResourceManager.h"
#include "game/items/SaveKeys.h"

namespace hs {
namespace {

// Zero slots must be caught here because WrapIndex divides by the count. With 5 slots, 7 becomes 2
// and -1 becomes 4.
int ReduceBySlots(int value) {
  const int slots = DataController::LevelSlotCount();
  return slots == 0 ? value : WrapIndex(value, slots);
}

void RefreshHud() {
  if (HudLabels* hud = HudLabels::Instance()) hud->RefreshAllUI();
}

void PlayCoinSound() {
  if (SoundPlayer* sound = SoundPlayer::Instance()) sound->Play(SoundName::Coin);
}

// The store's count of failed writes: the game's write paths log a failure and go on, so this is
// how an operation made of several of them learns whether all were committed.
std::uint64_t FailedWrites() { return SaveStore::Get().FailedWriteCount(); }

}  // namespace

DataController* DataController::Instance() { return FindSingleton<DataController>(); }

int DataController::LevelSlotCount() {
  const LevelCycle* cycle = LevelCycle::Instance();
  return cycle ? cycle->SlotCount() : 0;
}

int DataController::StagePlayCount_LOCAL() const { return SaveData::ReadInt(SaveKeys::StagePlayCount(), 0); }
void DataController::SetStagePlayCount_LOCAL(int value) {
  SaveData::WriteInt(SaveKeys::StagePlayCount(), value);
}

int DataController::LevelProgressIndex_LOCAL() const {
  // Reduced again on reading, since the value may have been stored while there was no cycle or a
  // different number of slots.
  return ReduceBySlots(SaveData::ReadInt(SaveKeys::LevelProgressIndex(), 0));
}
void DataController::SetLevelProgressIndex_LOCAL(int value) {
  SaveData::WriteInt(SaveKeys::LevelProgressIndex(), ReduceBySlots(value));
}

int DataController::Coin_LOCAL() const { return SaveData::ReadInt(SaveKeys::Coin(), 0); }
void DataController::SetCoin_LOCAL(int value) { SaveData::WriteInt(SaveKeys::Coin(), value); }

void DataController::PurchaseIfPurchasable(int targetPrice) {
  const int coins = Coin_LOCAL();
  // A price equal to the balance is accepted and leaves 0 coins.
  if (coins >= targetPrice) {
    SetCoin_LOCAL(coins - targetPrice);
    PlayCoinSound();
  }
  RefreshHud();
}

void DataController::AddCoinAndRefresh(int coinAmountToAdd) {
  SetCoin_LOCAL(Coin_LOCAL() + coinAmountToAdd);
  // Adding 0 still writes and refreshes, but silently.
  if (coinAmountToAdd != 0) PlayCoinSound();
  RefreshHud();
}

bool DataController::MakeCoinForTest(int targetCoin) {
  const std::uint64_t failedBefore = FailedWrites();
  SetCoin_LOCAL(targetCoin);
  RefreshHud();
  return FailedWrites() == failedBefore;
}

bool DataController::MakeAllItemsOwned(bool b) {
  ResourceManager* resources = ResourceManager::Instance();
  // With no catalogue there is nothing to write, which counts as success.
  if (!resources) return true;
  const std::uint64_t failedBefore = FailedWrites();
  for (ItemData* item : resources->AllItemDatas()) {
    item->SetIsOwned(b);
    // Items handled before the failure keep their new ownership; nothing is rolled back.
    if (FailedWrites() != failedBefore) return false;
  }
  return true;
}

}  // namespace hs
