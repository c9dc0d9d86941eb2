/*
 * Numbers the scenes of the cycle and pairs each number with a text name.
 */
#pragma once
// The scenes of the game's main cycle.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class SceneName : int32_t {
  Initialize = 0,
  Main = 1,
  StageSelect = 2,
  InGame = 3,
  LevelClear = 4,
  LevelClearAfter = 5,
};

// Written by hand, so a scene added to the enumeration needs its entry here as well.
template <>
struct EnumNames<SceneName> {
  static constexpr std::pair<SceneName, const char*> table[] = {
      {SceneName::Initialize, "Initialize"},   {SceneName::Main, "Main"},
      {SceneName::StageSelect, "StageSelect"}, {SceneName::InGame, "InGame"},
      {SceneName::LevelClear, "LevelClear"},   {SceneName::LevelClearAfter, "LevelClearAfter"},
  };
};

}  // namespace hs
