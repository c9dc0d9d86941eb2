#pragma once
// The game's sound effects. Loops last while an action is held (the laser burning, the metal
// sizzling, the pour, the grinder); the others play once.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class SoundName : int32_t {
  Button = 0,
  Coin = 1,
  Laser = 2,
  Sizzle = 3,
  Pour = 4,
  Grinder = 5,
  Swing = 6,
  Cut = 7,
  Locked = 8,
};

template <>
struct EnumNames<SoundName> {
  static constexpr std::pair<SoundName, const char*> table[] = {
      {SoundName::Button, "Button"}, {SoundName::Coin, "Coin"}, {SoundName::Laser, "Laser"},
      {SoundName::Sizzle, "Sizzle"}, {SoundName::Pour, "Pour"}, {SoundName::Grinder, "Grinder"},
      {SoundName::Swing, "Swing"},   {SoundName::Cut, "Cut"},   {SoundName::Locked, "Locked"},
  };
};

}  // namespace hs
