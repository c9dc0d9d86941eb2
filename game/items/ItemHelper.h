#pragma once
// Selection helpers of mission choice. "None" (an absent list) and "empty" differ on purpose: the
// two Sort helpers answer an empty input with none, and RandomItemData passes none through, so a
// chain of them yields nullptr for an empty slice of the catalogue and the caller falls back.
//
//   ItemData* pick = ItemHelper::RandomItemData(ItemHelper::SortRVAvailableStatus(ores, true));

#include <optional>

#include "game/items/ItemData.h"

namespace hs::ItemHelper {

// A uniform draw from the seeded random source; nullptr for none or an empty list.
ItemData* RandomItemData(const std::optional<ItemDataList>& list);
// The items whose IsPurchasableItem equals the flag, in order (maybe empty); none for empty input.
std::optional<ItemDataList> SortPurchasableItem(const ItemDataList& list, bool isTargetPurchasableItem);
// The same with IsRVAvailableStatus.
std::optional<ItemDataList> SortRVAvailableStatus(const ItemDataList& list, bool isTargetRVAvailableStatus);

}  // namespace hs::ItemHelper
