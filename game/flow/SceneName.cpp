/*
 * Turns a scene value into its text, which ScenePlan builds its names from.
 */
#include "game/flow/SceneName.h"

namespace hs {

const char* ToString(SceneName name) {
  switch (name) {
    case SceneName::Initialize: return "Initialize";
    case SceneName::Main: return "Main";
    case SceneName::StageSelect: return "StageSelect";
    case SceneName::InGame: return "InGame";
    case SceneName::LevelClear: return "LevelClear";
    case SceneName::LevelClearAfter: return "LevelClearAfter";
  }
  // Reached only by a number outside the enum.
  return "?";
}

}  // namespace hs
