#pragma once
// The player's stored counters (levels completed, place in the level cycle, coins) and the coin
// operations. Nothing is cached: every read goes to the save store and every write is committed
// there before it returns, so the store is the only copy.
//
//   DataController* data = DataController::Instance();
//   if (data->IsPurchasable(item->price)) data->PurchaseIfPurchasable(item->price);
//   data->SetLevelProgressIndex_LOCAL(data->LevelProgressIndex_LOCAL() + 1);   // wraps at N
//
// N, the number of slots of the level cycle, is that of the HUD's level-progress bar; with no bar
// or no slots (N = 0) the index is stored and read unreduced. A write that fails is logged as an
// error and the game goes on with the stored value unchanged. Main thread only.

#include "engine/core/Component.h"

namespace hs {

class DataController final : public ComponentT<DataController> {
 public:
  static DataController* Instance();

  int StagePlayCount_LOCAL() const;
  void SetStagePlayCount_LOCAL(int value);

  // Read: the stored value modulo N. Write: the value modulo N.
  int LevelProgressIndex_LOCAL() const;
  void SetLevelProgressIndex_LOCAL(int value);

  // True until the first level has been completed.
  bool IsTutorial() const { return StagePlayCount_LOCAL() == 0; }

  int Coin_LOCAL() const;
  void SetCoin_LOCAL(int value);

  bool IsPurchasable(int targetPrice) const { return Coin_LOCAL() >= targetPrice; }
  // Pays when the balance covers the price; refreshes the HUD labels either way.
  void PurchaseIfPurchasable(int targetPrice);
  void AddCoinAndRefresh(int coinAmountToAdd);

  // Development operations (the `dev` command). They return whether every write was committed;
  // MakeAllItemsOwned stops at the first failed write, since each one waits out the busy timeout.
  bool MakeCoinForTest(int targetCoin);
  bool MakeAllItemsOwned(bool b);

  // N: the slots of the level cycle, 0 when there is no cycle.
  static int LevelSlotCount();
};

}  // namespace hs
