#pragma once
// A catalogue entry: sits on an item's template next to its sword set, handle or ore, and keeps the
// item's ownership and clearance in the save store under its key stem ("6_Ore_3").
//
//   ItemData* ore = ...;
//   if (!ore->IsOwned() && ore->IsPurchasableItem() && ore->IsPurchasablePrice()) { ... buy ... }
//   ore->SetIsOwned(true);                    // stores 6_Ore_3_IsOwned = 1
//   ResourceManager::Instance()->ItemData_Coin(30)->SetIsOwned(true);   // pays 30 coins instead
//
// Owning the coin item is never stored: it pays out `amount` coins. Two items of one type with the
// same uniqueIndex share one record, which the duplicate checks exist to catch while authoring.

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Component.h"
#include "game/items/ItemEnums.h"

namespace hs {

class ItemData final : public ComponentT<ItemData> {
 public:
  // Content.
  ItemType itemType = ItemType::SwordSet;
  ItemGrade itemGrade = ItemGrade::Normal;
  int uniqueIndex = 0;
  std::shared_ptr<const Sprite> repSpr;  // the picture on item buttons
  bool isDefaultPurchased = false;
  int price = 0;   // coins, where the item can be bought
  int amount = 1;  // the coin item: coins it gives

  std::string ParamDefaultStr() const;

  bool IsOwned() const;
  void SetIsOwned(bool value);
  bool IsCleared() const;
  void SetIsCleared(bool value);

  // Can be bought with coins: Normal handles and ores.
  bool IsPurchasableItem() const;
  bool IsPurchasablePrice() const;
  // Can be unlocked with a rewarded advert: not owned, and either not for sale or not affordable.
  bool IsRVAvailableStatus() const;
  // The current mission asks for this very item (same type and unique index).
  bool IsMissionIdentical() const;

  int DuplicatedUniqueIndexCount() const;
  bool IsDuplicatedUniqueIndex() const { return DuplicatedUniqueIndexCount() > 1; }
  std::string DuplicatedUniqueIndexCountStr() const;

  // At start-up: items bought by default become (and stay) owned.
  void InitializeItemData();
};

using ItemDataList = std::vector<ItemData*>;

}  // namespace hs
