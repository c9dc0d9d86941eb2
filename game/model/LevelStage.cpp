#include "game/model/LevelStage.h"

#include "game/common/Singleton.h"

namespace hs {

LevelStage* LevelStage::Instance() { return FindSingleton<LevelStage>(); }

}  // namespace hs
