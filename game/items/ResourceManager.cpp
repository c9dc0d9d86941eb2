/*
 * Answers lookups over the item lists and hands out pointers to the records they reference. Group
 * queries pass through one chain: GetItemList picks the list for a type, the list gives its grade
 * group, and GetItemDatas applies the ownership filter. AllItemDatas runs that chain for each type
 * and grade, and Awake walks the result to initialize the items. The static helpers keep no state
 * and work on a list the caller has already fetched.
 */
#include "game/items/ResourceManager.h"

#include "engine/core/Scene.h"
#include "game/common/Singleton.h"
#include "game/items/CatalogueEntry.h"

namespace hs {

ResourceManager* ResourceManager::Instance() {
  return FindSingleton<ResourceManager>({.missingLine = "??? ????"});
}

void ResourceManager::Awake() {
  for (ItemData* item : AllItemDatas()) item->InitializeItemData();
}

const ItemList* ResourceManager::GetItemList(ItemType type) const {
  switch (type) {
    case ItemType::SwordSet: return &itemList_swordSet;
    case ItemType::BladeHandle: return &itemList_bladeHandle;
    case ItemType::Ore: return &itemList_ore;
    // Coin has no list, since its single record sits in itemData_coin; callers must handle the
    // null, as GetItemDatas does by returning an empty list.
    case ItemType::Coin: return nullptr;
  }
  return nullptr;
}

ItemDataList ResourceManager::GetItemDatas(ItemType type, ItemGrade grade, ItemOwnStatus ownStatus) const {
  ItemDataList out;
  const ItemList* list = GetItemList(type);
  const ItemDatasByGrade* group = list ? list->GetItemDatasByGrade(grade) : nullptr;
  if (!group) return out;
  for (const Ref<ItemData>& ref : group->itemDatas) {
    ItemData* item = ref.Get();
    // Unresolved references are dropped here, so the static helpers below can dereference each
    // element of a returned list without a check.
    if (!item) continue;
    // Ownership must equal what the filter asks: under OnlyOwned an owned item gives true == true
    // and passes, while under the remaining filter it gives true == false and is left out.
    if (ownStatus == ItemOwnStatus::DontCare || item->IsOwned() == (ownStatus == ItemOwnStatus::OnlyOwned))
      out.push_back(item);
  }
  return out;
}

ItemDataList ResourceManager::AllItemDatas() const {
  ItemDataList out;
  for (ItemType type : EnumValues<ItemType>())
    for (ItemGrade grade : EnumValues<ItemGrade>()) {
      ItemDataList part = GetItemDatas(type, grade, ItemOwnStatus::DontCare);
      out.insert(out.end(), part.begin(), part.end());
    }
  return out;
}

// Null means either no list or nothing left to own; callers that must tell these apart check the
// list first.
ItemData* ResourceManager::GetItemData_FirstOfNotOwned(const ItemDataList* list) {
  if (!list) return nullptr;
  for (ItemData* item : *list)
    if (!item->IsOwned()) return item;
  return nullptr;
}

ItemData* ResourceManager::GetItemData_FirstOfNotCleared(const ItemDataList* list) {
  if (!list) return nullptr;
  for (ItemData* item : *list)
    if (!item->IsCleared()) return item;
  return nullptr;
}

// An empty list counts as all owned, so a grade without items gives true.
bool ResourceManager::GetAllOwned(const ItemDataList& list) {
  for (const ItemData* item : list)
    if (!item->IsOwned()) return false;
  return true;
}

bool ResourceManager::GetAllCleared(const ItemDataList& list) {
  for (const ItemData* item : list)
    if (!item->IsCleared()) return false;
  return true;
}

// The result points into pinataPlans, so it holds only until that vector is changed; with two
// plans for one nation the earlier one wins.
const PinataPlan* ResourceManager::GetPinataPlan(NationName nation) const {
  for (const PinataPlan& plan : pinataPlans)
    if (plan.nationName == nation) return &plan;
  return nullptr;
}

// Needs itemData_coin to be set, which VisitRequiredRefs demands.
ItemData* ResourceManager::ItemData_Coin(int coinAmount) {
  ItemData* coin = itemData_coin.Get();
  coin->amount = coinAmount;
  return coin;
}

// The pairing is kept on the sword set's CatalogueEntry component; a set without one has no pair
// and gives null.
ItemData* ResourceManager::PairedOre(const ItemData& swordSet) const {
  const CatalogueEntry* entry = swordSet.GetComponent<CatalogueEntry>();
  return entry ? itemList_ore.GetItemData(entry->pairedOreUniqueIndex) : nullptr;
}

ItemData* ResourceManager::PairedBladeHandle(const ItemData& swordSet) const {
  const CatalogueEntry* entry = swordSet.GetComponent<CatalogueEntry>();
  return entry ? itemList_bladeHandle.GetItemData(entry->pairedBladeHandleUniqueIndex) : nullptr;
}

}  // namespace hs
