/*
 * Finds the stage through the singleton lookup, and the blade through the stage's current sword
 * set.
 */
#include "game/model/LevelStage.h"

#include "game/common/Singleton.h"
#include "game/model/SwordSet.h"

namespace hs {

LevelStage* LevelStage::Instance() { return FindSingleton<LevelStage>(); }

Blade* LevelStage::NowBlade() const {
  const SwordSet* sword = nowSwordSet.Get();
  return sword ? sword->blade.Get() : nullptr;
}

}  // namespace hs
