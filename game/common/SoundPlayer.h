#pragma once
// What the lower folders ask of the sound: play one named sound. The sound manager (game/effects)
// is the one implementation; the coin counter reaches it through this base.
//
//   if (SoundPlayer* sound = SoundPlayer::Instance()) sound->Play(SoundName::Coin);
//
// A scene without sound is no fault: Instance() returns null without an error line.

#include "engine/core/Component.h"
#include "game/common/Singleton.h"
#include "game/common/SoundName.h"

namespace hs {

class SoundPlayer : public Component {
 public:
  static SoundPlayer* Instance() { return FindSingleton<SoundPlayer>({.missingLine = nullptr}); }

  virtual void Play(SoundName name) = 0;
};

}  // namespace hs
