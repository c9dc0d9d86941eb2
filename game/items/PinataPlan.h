#pragma once
// The piñata a bonus level's sword set of one nation breaks.

#include "engine/core/GameObject.h"
#include "game/items/ItemEnums.h"

namespace hs {

struct PinataPlan {
  NationName nationName = NationName::None;
  Ref<GameObject> pinataTemplate;

  void VisitRequiredRefs(RequiredRefs& r) const { r("pinataTemplate", pinataTemplate); }
  void VisitRefs(RefVisitor& v) { v(pinataTemplate); }
};

}  // namespace hs
