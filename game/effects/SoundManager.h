#pragma once
// The game's sound effects by name, on the scene's AudioSystem.
//
//   if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundName::Coin);
//   sound->StartLoop(SoundName::Laser);    // while the finger holds the laser on
//   sound->StopLoop(SoundName::Laser);     // fades out
//
//   sound->PlayMusic(SoundName::MusicPlay);   // the tune for play, in place of the one before
//   PlaySound(SoundName::OreDrop);            // on the scene's manager, when there is one
//
// The content gives each name its clip (SetClip). Every button click plays Button. The settings'
// two flags, sound effects (the "Sound" setting key) and music ("Music"), are read at Start; their
// toggles call SetSoundOn and SetMusicOn, which silence or restore their bus at once (a tune goes
// on silently, so it comes back where it would be). Stopping or destroying the manager stops its
// loops and its tune. A scene without a SoundManager is silent: Instance() returns null without
// an error line, since demos and tests build scenes without sound.

#include <array>
#include <optional>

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
  // A new tune rises over musicFadeIn while the old one dies away over musicFadeOut.
  float musicFadeIn = 1.5f;
  float musicFadeOut = 1.f;

  void SetClip(SoundName name, ClipId clip, float gain = 1.f);

  void Play(SoundName name) override;
  // Starting a loop that is already playing, or stopping one that is not, does nothing.
  void StartLoop(SoundName name);
  void StopLoop(SoundName name);
  // Started and not yet stopped (a loop fading out no longer counts).
  bool IsLooping(SoundName name) const;
  void StopAllLoops();

  // Asking for the tune already playing does nothing; a name that is no tune is refused.
  void PlayMusic(SoundName music);
  void StopMusic();
  // The tune playing (not fading out), if any.
  std::optional<SoundName> music() const { return music_; }

  void SetSoundOn(bool on);
  bool IsSoundOn() const { return soundOn_; }
  void SetMusicOn(bool on);
  bool IsMusicOn() const { return musicOn_; }

  // Plays and loop starts asked for so far, heard or not (headless runs count too).
  int PlayCount(SoundName name) const;

  void OnClickedAnyButton() { Play(SoundName::Button); }

  void Start() override;
  void OnDisable() override {
    StopAllLoops();
    StopMusic();
  }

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
  bool musicOn_ = true;
  std::optional<SoundName> music_;
};

// Plays `name` once on the scene's SoundManager; nothing without one.
void PlaySound(SoundName name);
// Switches the scene's tune; nothing without a SoundManager.
void PlayMusic(SoundName music);

}  // namespace hs
