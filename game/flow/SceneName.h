#pragma once
// The scenes of the game's main cycle.

#include <cstdint>

namespace hs {

enum class SceneName : int32_t {
  Initialize = 0,
  Main = 1,
  StageSelect = 2,
  InGame = 3,
  LevelClear = 4,
  LevelClearAfter = 5,
};

inline constexpr int kSceneNameCount = 6;

const char* ToString(SceneName name);

}  // namespace hs
