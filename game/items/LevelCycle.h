#pragma once
// What the counters and the missions ask of the repeating cycle of level slots: how many slots it
// has, the level type of one, and which one is current. The HUD's level-progress bar (game/ui) is
// the one implementation; it also shows the slots.
//
//   LevelCycle* cycle = LevelCycle::Instance();
//   if (cycle && cycle->SlotCount() > 0) cycle->SetLevelProgressPlan(i);

#include "engine/core/Component.h"
#include "game/common/Singleton.h"
#include "game/items/LevelType.h"

namespace hs {

class LevelCycle : public Component {
 public:
  // The first cycle in the active scene, inactive ones included; nullptr (the cycle then counts as
  // 0 slots) when the scene has none.
  static LevelCycle* Instance() {
    return FindSingleton<LevelCycle>({.includeInactive = true, .missingLine = nullptr});
  }

  virtual int SlotCount() const = 0;
  // The level type of slot `index` (wrapping); StandardStage when there are no slots.
  virtual LevelType SlotLevelType(int index) = 0;
  // Makes the wrapped slot current: earlier slots completed, later ones not yet.
  virtual void SetLevelProgressPlan(int levelProgressBarIndex) = 0;
};

// Non-negative remainder: slot indices wrap the same way for any stored value.
inline int WrapIndex(int index, int count) { return ((index % count) + count) % count; }

}  // namespace hs
