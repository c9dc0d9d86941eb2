#pragma once
// Catalogue entries to the item components on their objects.
//
//   std::vector<SwordSet*> swordSets =
//   StaticMethod::ToSwordSetList(resources->itemList_swordSet.AllItemDatas());
//
// Each result has one element per entry, in order: null where an entry (or its object) lacks
// the component.

#include <vector>

#include "game/items/ItemData.h"

namespace hs {

class BladeHandle;
class Ore;
class SwordSet;

namespace StaticMethod {

std::vector<SwordSet*> ToSwordSetList(const ItemDataList& itemDatas);
std::vector<Ore*> ToOreList(const ItemDataList& itemDatas);
std::vector<BladeHandle*> ToBladeHandleList(const ItemDataList& itemDatas);

}  // namespace StaticMethod
}  // namespace hs
