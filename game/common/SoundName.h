#pragma once
// The game's sounds. Loops last while an action is held or a moment lasts (the laser burning, the
// metal sizzling, the pour and its hiss in the mold, the grinder, the coating's bubbles, a gauge
// filling); the two tunes loop on the
// music bus for as long as their part of the game lasts; the others play once.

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
  OrePickUp = 9,
  OreDrop = 10,
  SortRight = 11,
  SortWrong = 12,
  BowlTip = 13,
  MoldHiss = 14,
  HandleClank = 15,
  CoatBubbles = 16,
  Aura = 17,
  DummyHit = 18,
  DummyBreak = 19,
  PinataHit = 20,
  PinataBreak = 21,
  CoinCount = 22,
  GiftOpen = 23,
  LevelClear = 24,
  MissionFailed = 25,
  MusicStageSelect = 26,
  MusicPlay = 27,
  CastAway = 28,
  Cooling = 29,
  SwordComplete = 30,
  GaugeFill = 31,
};

template <>
struct EnumNames<SoundName> {
  static constexpr std::pair<SoundName, const char*> table[] = {
      {SoundName::Button, "Button"},
      {SoundName::Coin, "Coin"},
      {SoundName::Laser, "Laser"},
      {SoundName::Sizzle, "Sizzle"},
      {SoundName::Pour, "Pour"},
      {SoundName::Grinder, "Grinder"},
      {SoundName::Swing, "Swing"},
      {SoundName::Cut, "Cut"},
      {SoundName::Locked, "Locked"},
      {SoundName::OrePickUp, "OrePickUp"},
      {SoundName::OreDrop, "OreDrop"},
      {SoundName::SortRight, "SortRight"},
      {SoundName::SortWrong, "SortWrong"},
      {SoundName::BowlTip, "BowlTip"},
      {SoundName::MoldHiss, "MoldHiss"},
      {SoundName::HandleClank, "HandleClank"},
      {SoundName::CoatBubbles, "CoatBubbles"},
      {SoundName::Aura, "Aura"},
      {SoundName::DummyHit, "DummyHit"},
      {SoundName::DummyBreak, "DummyBreak"},
      {SoundName::PinataHit, "PinataHit"},
      {SoundName::PinataBreak, "PinataBreak"},
      {SoundName::CoinCount, "CoinCount"},
      {SoundName::GiftOpen, "GiftOpen"},
      {SoundName::LevelClear, "LevelClear"},
      {SoundName::MissionFailed, "MissionFailed"},
      {SoundName::MusicStageSelect, "MusicStageSelect"},
      {SoundName::MusicPlay, "MusicPlay"},
      {SoundName::CastAway, "CastAway"},
      {SoundName::Cooling, "Cooling"},
      {SoundName::SwordComplete, "SwordComplete"},
      {SoundName::GaugeFill, "GaugeFill"},
  };
};

// The tunes play on the music bus, under the effects.
constexpr bool IsMusic(SoundName name) {
  return name == SoundName::MusicStageSelect || name == SoundName::MusicPlay;
}

}  // namespace hs
