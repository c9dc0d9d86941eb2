/*
 * Sounds play from a fixed pool of voices: Start fills a free slot or takes over a one-shot's, and
 * hands out an id that Find later checks against the slot. Render and Advance both step voices
 * through Next, which moves position and fade and frees a voice that has ended, so time passes
 * alike with or without output. Render sums effects straight into the output and music into its
 * own buffer, then for each frame applies the duck, the volume and the limiter in that order.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

// Adding 1 to the slot keeps 0 free to mean no voice: slot 0 at generation 1 packs to 0x100000001.
VoiceId Pack(size_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(slot + 1) << 32) | generation;
}

}  // namespace

float LimitSample(float x) {
  constexpr float knee = Mixer::kLimiterKnee;
  const float magnitude = std::abs(x);
  if (magnitude <= knee) return x;
  // An input of 1 gives over = 1, and 0.8 + 0.2 * tanh(1) is about 0.95; the slope is 1 at the
  // knee, so the curve joins without a corner.
  const float over = (magnitude - knee) / (1.f - knee);
  return std::copysign(knee + (1.f - knee) * std::tanh(over), x);
}

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), voices_(static_cast<size_t>(maxVoices)) {}

VoiceId Mixer::Play(const SharedClip& clip, float gain, MixBus bus) {
  return Start(clip, gain, false, 0.f, bus);
}

VoiceId Mixer::StartLoop(const SharedClip& clip, float gain, float fadeIn, MixBus bus) {
  return Start(clip, gain, true, fadeIn, bus);
}

VoiceId Mixer::Start(const SharedClip& clip, float gain, bool loop, float fadeIn, MixBus bus) {
  if (!clip || clip->samples.empty()) return 0;
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.active) {
      slot = &v;
      break;
    }
  if (!slot) {  // the oldest one-shot gives way; loops are held by the player and keep theirs
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.startOrder < slot->startOrder)) slot = &v;
    if (!slot) return 0;
  }
  slot->clip = clip;
  // A new generation makes ids of the slot's earlier sound stale, so a late Stop on one cannot
  // reach this sound.
  ++slot->generation;
  slot->position = 0;
  slot->gain = gain;
  slot->loop = loop;
  slot->active = true;
  slot->bus = bus;
  slot->startOrder = ++startCount_;
  const float steps = StepsFor(fadeIn);
  // At 48000 Hz a fadeIn of 0.08 s is 3840 steps up from 0; under one step the voice starts at
  // full level.
  slot->fade = steps >= 1.f ? 0.f : 1.f;
  slot->fadeStep = steps >= 1.f ? 1.f / steps : 0.f;
  return Pack(static_cast<size_t>(slot - voices_.data()), slot->generation);
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  const uint64_t slot = voice >> 32;
  if (slot == 0 || slot > voices_.size()) return nullptr;
  const Voice& v = voices_[slot - 1];
  return v.active && v.generation == static_cast<uint32_t>(voice) ? &v : nullptr;
}

void Mixer::Stop(VoiceId voice, float fadeOut) {
  Voice* v = Find(voice);
  if (!v) return;
  const float steps = StepsFor(fadeOut);
  if (steps < 1.f) {
    v->active = false;
    v->clip.reset();
    return;
  }
  // The step is sized for a full level, so a voice stopped at fade 0.5 falls silent in half of
  // fadeOut.
  v->fadeStep = -1.f / steps;
}

bool Mixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

int Mixer::playingVoiceCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int Mixer::playingLoopCount(MixBus bus) const {
  return static_cast<int>(std::count_if(
      voices_.begin(), voices_.end(), [bus](const Voice& v) { return v.active && v.loop && v.bus == bus; }));
}

void Mixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.f, 1.f); }

float Mixer::Next(Voice& v) {
  const std::vector<float>& samples = v.clip->samples;
  const float sample = samples[v.position] * v.fade;
  if (++v.position == samples.size()) {
    if (v.loop) {
      v.position = 0;
    } else {
      v.active = false;
    }
  }
  v.fade += v.fadeStep;
  if (v.fade >= 1.f) {
    v.fade = 1.f;
    if (v.fadeStep > 0.f) v.fadeStep = 0.f;
  } else if (v.fade <= 0.f && v.fadeStep < 0.f) {
    v.active = false;
  }
  // This may free the samples, so the sample was copied out first; Render and Advance test active
  // before calling again.
  if (!v.active) v.clip.reset();
  return sample;
}

bool Mixer::EffectsSounding() const {
  if (busMuted(MixBus::Effects)) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [](const Voice& v) { return v.active && v.bus == MixBus::Effects; });
}

void Mixer::StepDuck(bool effectsSounding) {
  // Linear in level: the duck reaches its floor in kDuckAttack and rises back in kDuckRelease.
  const float range = 1.f - kMusicDuck;
  // The range is 0.6: at 48000 Hz the full fall takes 2400 frames of 0.00025 each, the full rise
  // 28800.
  if (effectsSounding)
    duck_ = std::max(kMusicDuck, duck_ - range / StepsFor(kDuckAttack));
  else
    duck_ = std::min(1.f, duck_ + range / StepsFor(kDuckRelease));
}

void Mixer::Render(float* stereo, int frames) {
  // Whether effects sound is read once a render (about 10 ms): finer than the duck's own ramps.
  const bool effectsSounding = EffectsSounding();
  std::fill(stereo, stereo + 2 * static_cast<ptrdiff_t>(frames), 0.f);
  music_.assign(static_cast<size_t>(frames), 0.f);
  const float effectsOn = busMuted(MixBus::Effects) ? 0.f : 1.f;
  const float musicOn = busMuted(MixBus::Music) ? 0.f : 1.f;
  for (Voice& v : voices_) {
    const bool music = v.bus == MixBus::Music;
    for (int i = 0; i < frames && v.active; ++i) {
      const float s = Next(v) * v.gain;
      if (music) {
        music_[static_cast<size_t>(i)] += s * musicOn;
      } else {
        stereo[2 * i] += s * effectsOn;
        stereo[2 * i + 1] += s * effectsOn;
      }
    }
  }
  const float volume = muted_ ? 0.f : masterVolume_;
  for (int i = 0; i < frames; ++i) {
    StepDuck(effectsSounding);
    const float m = music_[static_cast<size_t>(i)] * duck_;
    stereo[2 * i] = LimitSample((stereo[2 * i] + m) * volume);
    stereo[2 * i + 1] = LimitSample((stereo[2 * i + 1] + m) * volume);
  }
}

void Mixer::Advance(int frames) {
  // Read before the voices move, as in Render, so an effect that ends within this block still
  // ducks all of it.
  const bool effectsSounding = EffectsSounding();
  for (Voice& v : voices_)
    for (int i = 0; i < frames && v.active; ++i) Next(v);
  for (int i = 0; i < frames; ++i) StepDuck(effectsSounding);
}

}  // namespace hs
