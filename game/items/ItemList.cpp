/*
 * Finds items by walking the grade groups. Index lookup and both authoring checks run over the
 * flat list that AllItemDatas builds anew on each call, so they share its order and its skipping
 * of empty references.
 */
#include "game/items/ItemList.h"

#include "engine/core/GameObject.h"
#include "game/items/AnswerLineHolder.h"

namespace hs {

ItemDatasByGrade* ItemList::GetItemDatasByGrade(ItemGrade grade) {
  for (ItemDatasByGrade& group : itemDatasByGrades)
    if (group.itemGrade == grade) return &group;
  return nullptr;
}

const ItemDatasByGrade* ItemList::GetItemDatasByGrade(ItemGrade grade) const {
  // Casting const away is harmless because the other overload only searches, and the result
  // becomes const again.
  return const_cast<ItemList*>(this)->GetItemDatasByGrade(grade);
}

ItemDataList ItemList::AllItemDatas() const {
  ItemDataList out;
  // Goes by grade, not by the order of the stored groups; a second group of the same grade is
  // never reached.
  for (ItemGrade grade : EnumValues<ItemGrade>())
    if (const ItemDatasByGrade* group = GetItemDatasByGrade(grade))
      for (const Ref<ItemData>& item : group->itemDatas)
        if (item) out.push_back(item.Get());
  return out;
}

ItemData* ItemList::GetItemData(int uniqueIndex) const {
  for (ItemData* item : AllItemDatas())
    if (item->uniqueIndex == uniqueIndex) return item;
  return nullptr;
}

bool ItemList::DuplicatedUniqueIndexExist() const {
  for (const ItemData* item : AllItemDatas())
    if (item->IsDuplicatedUniqueIndex()) return true;
  return false;
}

bool ItemList::AnswerLinePointCountError() {
  for (ItemData* item : AllItemDatas()) {
    const AnswerLineHolder* swordSet = item->GetComponent<AnswerLineHolder>();
    if (swordSet && swordSet->IsAnswerLineEmpty()) {
      // Written only on a hit, so read it only after a true result.
      answerLinePointCountError = item->uniqueIndex;
      return true;
    }
  }
  return false;
}

}  // namespace hs
