#pragma once
// Stand-in for the after-level pop-up series until its own work lands: it shows for a moment, then
// counts the level and moves the cycle on, which is all the scene cycle relies on.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class AfterPopUpManager final : public ComponentT<AfterPopUpManager> {
 public:
  static AfterPopUpManager* Instance();
  float popUpSeconds = 1.f;
  Routine TotalAfterPopUpRoutine(int levelProgressIndex);
};

}  // namespace hs
