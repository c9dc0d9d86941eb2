/*
 * Keeps poses in a flat list searched by status name. BakeTransform erases before it appends,
 * which keeps a status from appearing twice, and SetTransform writes the found entry back.
 * Pointers from GetBakedTrData point into that list, so a later bake or Clear invalidates them.
 */
#include "game/anim/BakedTransform.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hs {

void BakedTransform::BakeTransform(BakedTrStatusName status) {
  std::erase_if(bakedTrDatas, [status](const BakedTrData& d) { return d.bakedTrStatusName == status; });
  bakedTrDatas.push_back({status, TransformData(transform())});
}

void BakedTransform::SetTransform(BakedTrStatusName status) {
  BakedTrData* data = GetBakedTrData(status);
  if (!data) {
    Log::Warning("해당 bakedTr 존재하지 않습니다 ^^ ");
    return;
  }
  data->transformData.SetWithThisData(transform());
}

BakedTransform::BakedTrData* BakedTransform::GetBakedTrData(BakedTrStatusName status) {
  const auto found = std::ranges::find(bakedTrDatas, status, &BakedTrData::bakedTrStatusName);
  return found != bakedTrDatas.end() ? &*found : nullptr;
}

}  // namespace hs
