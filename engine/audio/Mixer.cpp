/*
 * Plays clips on a fixed pool of voices and sums them into stereo. Play and StartLoop both go
 * through Start, which claims a voice and returns an id that Find later checks against the voice's
 * generation. Render and Advance step voices through the same Next, so positions, fades and
 * endings fall on the same frame with or without output.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

// Adding one to the slot keeps 0 free to mean no voice: slot 2 at generation 5 packs as 3 in the
// high half and 5 in the low.
VoiceId Pack(size_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(slot + 1) << 32) | generation;
}

}  // namespace

float LimitSample(float x) {
  constexpr float knee = Mixer::kLimiterKnee;
  const float magnitude = std::abs(x);
  if (magnitude <= knee) return x;
  // The excess is measured in units of the room left above the knee, which keeps the slope
  // continuous there. An input of 1.0 gives over = 1 and comes out near 0.952.
  const float over = (magnitude - knee) / (1.f - knee);
  return std::copysign(knee + (1.f - knee) * std::tanh(over), x);
}

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), voices_(static_cast<size_t>(maxVoices)) {}

VoiceId Mixer::Play(const SharedClip& clip, float gain) { return Start(clip, gain, false, 0.f); }

VoiceId Mixer::StartLoop(const SharedClip& clip, float gain, float fadeIn) {
  return Start(clip, gain, true, fadeIn);
}

VoiceId Mixer::Start(const SharedClip& clip, float gain, bool loop, float fadeIn) {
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
  // Makes the id of the slot's previous sound stale, so a late Stop cannot reach the new one.
  ++slot->generation;
  slot->position = 0;
  slot->gain = gain;
  slot->loop = loop;
  slot->active = true;
  slot->startOrder = ++startCount_;
  const float steps = StepsFor(fadeIn);
  // A fade shorter than one frame starts at full level. At 48000 Hz, 0.08 s is 3840 steps of
  // 1/3840 each.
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
  // The step is sized for a fall from full level. A voice stopped at level 0.5 with a 0.25 s fade
  // at 48000 Hz is silent after about 6000 frames, not 12000.
  v->fadeStep = -1.f / steps;
}

bool Mixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

int Mixer::playingVoiceCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.f, 1.f); }

float Mixer::Next(Voice& v) {
  const std::vector<float>& samples = v.clip->samples;
  // Start refuses empty clips, so the position is valid here. The sample is taken by value because
  // the clip may be released before the return.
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
  if (!v.active) v.clip.reset();
  return sample;
}

void Mixer::Render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * static_cast<ptrdiff_t>(frames), 0.f);
  for (Voice& v : voices_) {
    // Next can end the voice and drop its clip, so active is tested before every frame.
    for (int i = 0; i < frames && v.active; ++i) {
      const float s = Next(v) * v.gain;
      stereo[2 * i] += s;
      stereo[2 * i + 1] += s;
    }
  }
  const float volume = muted_ ? 0.f : masterVolume_;
  // Volume comes before the limiter: a sum of 1.5 at volume 0.5 becomes 0.75, under the knee, and
  // passes unshaped.
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = LimitSample(stereo[i] * volume);
}

void Mixer::Advance(int frames) {
  for (Voice& v : voices_)
    for (int i = 0; i < frames && v.active; ++i) Next(v);
}

}  // namespace hs
