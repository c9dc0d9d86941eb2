/*
 * Filters item lists by a yes-or-no property and draws one item from a list. Both Sort helpers
 * hand Filter a test that compares the property with the wanted flag, so passing false selects the
 * complement.
 */
#include "game/items/ItemHelper.h"

#include "engine/core/Random.h"

namespace hs::ItemHelper {
namespace {

template <class Keep>
std::optional<ItemDataList> Filter(const ItemDataList& list, Keep keep) {
  if (list.empty()) return std::nullopt;
  ItemDataList out;
  for (ItemData* item : list)
    if (keep(*item)) out.push_back(item);
  // Three items with no match give an empty list here, not none.
  return out;
}

}  // namespace

ItemData* RandomItemData(const std::optional<ItemDataList>& list) {
  if (!list || list->empty()) return nullptr;
  return (*list)[static_cast<size_t>(Random::Range(0, static_cast<int>(list->size())))];
}

std::optional<ItemDataList> SortPurchasableItem(const ItemDataList& list, bool isTargetPurchasableItem) {
  return Filter(list,
                [&](const ItemData& item) { return item.IsPurchasableItem() == isTargetPurchasableItem; });
}

std::optional<ItemDataList> SortRVAvailableStatus(const ItemDataList& list, bool isTargetRVAvailableStatus) {
  return Filter(
      list, [&](const ItemData& item) { return item.IsRVAvailableStatus() == isTargetRVAvailableStatus; });
}

}  // namespace hs::ItemHelper
