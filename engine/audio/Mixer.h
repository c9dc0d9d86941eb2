#pragma once
// Mixes playing clips into interleaved stereo float frames: one-shots that end by themselves,
// loops that fade in, repeat, and fade out when stopped, a master volume and a mute.
// Each voice plays on a bus: the effects, or the music under them. The music bus ducks (drops to
// kMusicDuck) while any effect is heard and comes back slowly once they end, so a tap or a
// fanfare always reads over the tune. Each bus mutes on its own.
//
//   Mixer mixer(48000);
//   VoiceId laser = mixer.StartLoop(laserClip, 0.8f, 0.08f);   // fades in over 80 ms
//   mixer.Play(clickClip);
//   mixer.Render(buffer, 512);                                  // 512 stereo frames
//   mixer.Stop(laser, 0.25f);                                   // fades out, then frees its voice
//   mixer.StartLoop(tune, 0.3f, 1.f, MixBus::Music);            // ducked under the effects
//
// Not thread-safe by itself: a device that renders on its own thread calls Render under a lock
// that every other call takes too (see AudioSystem). The output never leaves [-1, 1]: the sum runs
// through a soft limiter above kLimiterKnee. Muting silences the very next rendered frame while
// the voices go on, so a loop held while muted is heard again when the sound comes back.

#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace hs {

// {slot + 1, generation}, packed; 0 is no voice.
using VoiceId = uint64_t;

enum class MixBus : uint8_t { Effects = 0, Music = 1 };

class Mixer {
 public:
  static constexpr float kLimiterKnee = 0.8f;
  // The music's level while effects sound, and how fast it gets there and back (seconds).
  static constexpr float kMusicDuck = 0.4f;
  static constexpr float kDuckAttack = 0.05f;
  static constexpr float kDuckRelease = 0.6f;

  explicit Mixer(int sampleRate, int maxVoices = 24);

  int sampleRate() const { return sampleRate_; }

  // A clip played once. When every voice is busy the oldest one-shot gives way; with only loops
  // playing the new sound is dropped (0).
  VoiceId Play(const SharedClip& clip, float gain = 1.f, MixBus bus = MixBus::Effects);
  // A clip repeated until stopped, rising from silence over `fadeIn` seconds.
  VoiceId StartLoop(const SharedClip& clip, float gain, float fadeIn, MixBus bus = MixBus::Effects);
  // Fades the voice out over `fadeOut` seconds (0: at once) and frees it; unknown ids are ignored.
  void Stop(VoiceId voice, float fadeOut);
  bool IsPlaying(VoiceId voice) const;
  int playingVoiceCount() const;
  // Loops still sounding on `bus`, fading out or not.
  int playingLoopCount(MixBus bus) const;

  void SetMasterVolume(float volume);
  void SetMuted(bool muted) { muted_ = muted; }
  // A muted bus goes silent at the next frame while its voices go on; muted effects duck nothing.
  void SetBusMuted(MixBus bus, bool muted) { busMuted_[static_cast<size_t>(bus)] = muted; }
  bool busMuted(MixBus bus) const { return busMuted_[static_cast<size_t>(bus)]; }
  // The music bus's present level, kMusicDuck..1.
  float musicLevel() const { return duck_; }

  // Writes `frames` stereo frames (2 x frames floats) and moves every voice on.
  void Render(float* stereo, int frames);
  // Moves every voice on by `frames` without mixing: a device with no output keeps time with it.
  void Advance(int frames);

 private:
  struct Voice {
    SharedClip clip;
    uint32_t generation = 0;
    size_t position = 0;
    float gain = 1.f;
    float fade = 1.f;      // envelope level, 0..1
    float fadeStep = 0.f;  // per frame; negative while stopping
    bool loop = false;
    bool active = false;
    MixBus bus = MixBus::Effects;
    uint64_t startOrder = 0;
  };

  VoiceId Start(const SharedClip& clip, float gain, bool loop, float fadeIn, MixBus bus);
  // Whether an unmuted effect is playing: the music ducks under it.
  bool EffectsSounding() const;
  // Moves the duck one frame towards where the effects want it.
  void StepDuck(bool effectsSounding);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  float StepsFor(float seconds) const { return seconds * static_cast<float>(sampleRate_); }
  // Moves one voice on by one frame; returns its sample before gain, 0 once it has ended.
  static float Next(Voice& voice);

  int sampleRate_;
  std::vector<Voice> voices_;
  uint64_t startCount_ = 0;
  float masterVolume_ = 1.f;
  bool muted_ = false;
  bool busMuted_[2] = {false, false};
  float duck_ = 1.f;
  std::vector<float> music_;  // one render's music, mixed apart so the duck scales it alone
};

// The soft limiter: identity below the knee, then a smooth approach to 1 that never passes it.
float LimitSample(float x);

}  // namespace hs
