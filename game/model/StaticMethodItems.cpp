/*
 * Maps catalogue entries to components through one shared template, so the public functions differ
 * only in the component type they ask for.
 */
#include "game/model/StaticMethodItems.h"

#include "engine/core/GameObject.h"

#include "game/model/BladeHandle.h"
#include "game/model/Ore.h"
#include "game/model/SwordSet.h"

namespace hs::StaticMethod {
namespace {

template <class T>
std::vector<T*> ComponentsOf(const ItemDataList& itemDatas) {
  std::vector<T*> out;
  out.reserve(itemDatas.size());
  // A null is pushed rather than skipped, so index i here still matches entry i of the input.
  for (const ItemData* item : itemDatas) out.push_back(item ? item->GetComponent<T>() : nullptr);
  return out;
}

}  // namespace

std::vector<SwordSet*> ToSwordSetList(const ItemDataList& itemDatas) {
  return ComponentsOf<SwordSet>(itemDatas);
}
std::vector<Ore*> ToOreList(const ItemDataList& itemDatas) { return ComponentsOf<Ore>(itemDatas); }
std::vector<BladeHandle*> ToBladeHandleList(const ItemDataList& itemDatas) {
  return ComponentsOf<BladeHandle>(itemDatas);
}

}  // namespace hs::StaticMethod
