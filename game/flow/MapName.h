#pragma once
// The forge room's map styles, one per level type, and the record that names each style's object.

#include <cstdint>

#include "engine/core/GameObject.h"

namespace hs {

enum class MapName : int32_t { WoodStyleMap = 0, RockStyleMap = 1, GoldStyleMap = 2 };

struct MapPlan {
  MapName mapName = MapName::WoodStyleMap;
  Ref<GameObject> mapObj;

  void VisitRequiredRefs(RequiredRefs& r) const { r("mapObj", mapObj); }
  void VisitRefs(RefVisitor& v) { v(mapObj); }
};

}  // namespace hs
