#pragma once
// One item type's part of the catalogue, grouped by grade.
//
//   ItemData* ore = resources->itemList_ore.GetItemData(swordSetEntry->pairedOreUniqueIndex);
//
// Every list carries all four grade groups (some may be empty); AllItemDatas relies on that.

#include <vector>

#include "engine/core/Object.h"
#include "game/items/ItemData.h"

namespace hs {

struct ItemDatasByGrade {
  ItemGrade itemGrade = ItemGrade::Normal;
  std::vector<Ref<ItemData>> itemDatas;  // in display order

  void VisitRefs(RefVisitor& v) { v(itemDatas); }
};

struct ItemList {
  std::vector<ItemDatasByGrade> itemDatasByGrades;
  int answerLinePointCountError = -1;  // written by AnswerLinePointCountError

  // The first group of that grade, or nullptr.
  ItemDatasByGrade* GetItemDatasByGrade(ItemGrade grade);
  const ItemDatasByGrade* GetItemDatasByGrade(ItemGrade grade) const;
  // Normal, Unique, Special and Bonus groups, in that order.
  ItemDataList AllItemDatas() const;
  // The first item with that index, in AllItemDatas order; nullptr when none.
  ItemData* GetItemData(int uniqueIndex) const;
  bool DuplicatedUniqueIndexExist() const;
  // Authoring check of a sword-set list: finds the first sword set whose answer line has no points,
  // keeps its uniqueIndex in answerLinePointCountError and reports true.
  bool AnswerLinePointCountError();

  void VisitRefs(RefVisitor& v) { v(itemDatasByGrades); }
};

}  // namespace hs
