#pragma once
// The game's sound effects by name, on the scene's AudioSystem.
//
//   if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundName::Coin);
//   sound->StartLoop(SoundName::Laser);    // while the finger holds the laser on
//   sound->StopLoop(SoundName::Laser);     // fades out
//
// The content gives each name its clip (SetClip). Every button click plays Button. The settings'
// sound flag (stored under the "Sound" setting key) is read at Start; the settings toggle calls
// SetSoundOn, which silences or restores at once. Stopping or destroying the manager stops its
// loops. A scene without a SoundManager is silent: Instance() returns null without an error line,
// since demos and tests build scenes without sound.

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "game/common/SoundName.h"
#include "game/common/SoundPlayer.h"

namespace hs {

class SoundManager final : public ComponentT<SoundManager, SoundPlayer> {
 public:
  static constexpr size_t kSoundCount = EnumValues<SoundName>().size();

  static SoundManager* Instance();

  // Designer values: seconds a loop takes to rise and to die away.
  float loopFadeIn = 0.06f;
  float loopFadeOut = 0.25f;

  void SetClip(SoundName name, ClipId clip, float gain = 1.f);

  void Play(SoundName name) override;
  // Starting a loop that is already playing, or stopping one that is not, does nothing.
  void StartLoop(SoundName name);
  void StopLoop(SoundName name);
  // Started and not yet stopped (a loop fading out no longer counts).
  bool IsLooping(SoundName name) const;
  void StopAllLoops();

  void SetSoundOn(bool on);
  bool IsSoundOn() const { return soundOn_; }

  // Plays and loop starts asked for so far, heard or not (headless runs count too).
  int PlayCount(SoundName name) const;

  void OnClickedAnyButton() { Play(SoundName::Button); }

  void Start() override;
  void OnDisable() override { StopAllLoops(); }

 private:
  struct Sound {
    ClipId clip = -1;
    float gain = 1.f;
    VoiceId loop = 0;
  };
  Sound& Get(SoundName name) { return sounds_[static_cast<size_t>(name)]; }
  const Sound& Get(SoundName name) const { return sounds_[static_cast<size_t>(name)]; }
  AudioSystem* Audio() const;

  std::array<Sound, kSoundCount> sounds_{};
  bool soundOn_ = true;
};

}  // namespace hs
