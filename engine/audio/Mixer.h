#pragma once
// Mixes playing clips into interleaved stereo float frames: one-shots that end by themselves,
// loops that fade in, repeat, and fade out when stopped, a master volume and a mute.
//
//   Mixer mixer(48000);
//   VoiceId laser = mixer.StartLoop(laserClip, 0.8f, 0.08f);   // fades in over 80 ms
//   mixer.Play(clickClip);
//   mixer.Render(buffer, 512);                                  // 512 stereo frames
//   mixer.Stop(laser, 0.25f);                                   // fades out, then frees its voice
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

class Mixer {
 public:
  static constexpr float kLimiterKnee = 0.8f;

  explicit Mixer(int sampleRate, int maxVoices = 24);

  int sampleRate() const { return sampleRate_; }

  // A clip played once. When every voice is busy the oldest one-shot gives way; with only loops
  // playing the new sound is dropped (0).
  VoiceId Play(const SharedClip& clip, float gain = 1.f);
  // A clip repeated until stopped, rising from silence over `fadeIn` seconds.
  VoiceId StartLoop(const SharedClip& clip, float gain, float fadeIn);
  // Fades the voice out over `fadeOut` seconds (0: at once) and frees it; unknown ids are ignored.
  void Stop(VoiceId voice, float fadeOut);
  bool IsPlaying(VoiceId voice) const;
  int playingVoiceCount() const;

  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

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
    uint64_t startOrder = 0;
  };

  VoiceId Start(const SharedClip& clip, float gain, bool loop, float fadeIn);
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
};

// The soft limiter: identity below the knee, then a smooth approach to 1 that never passes it.
float LimitSample(float x);

}  // namespace hs
