#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hs {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// xorshift32: the patch's own noise, so synthesis never draws from the game's random source.
class Noise {
 public:
  // Xorshift never leaves a state of zero, so a zero seed is replaced.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  uint32_t state_;
};

// RBJ two-pole low-pass at Q = 1/sqrt(2); coefficients are refreshed as the cutoff sweeps.
class LowPass {
 public:
  // Changes the coefficients but keeps the filter's history, so a sweep can retune in mid-sound.
  // The clamp holds the cutoff under half the sample rate: at 48000 Hz it stops at 21600.
  void Tune(float cutoff, int sampleRate) {
    const float w = kTwoPi * std::clamp(cutoff, 10.f, 0.45f * sampleRate) / sampleRate;
    const float alpha = std::sin(w) / std::numbers::sqrt2_v<float>;  // sin w / 2Q
    const float cosw = std::cos(w);
    const float a0 = 1.f + alpha;
    b0_ = (1.f - cosw) / 2.f / a0;
    b1_ = (1.f - cosw) / a0;
    b2_ = b0_;
    a1_ = -2.f * cosw / a0;
    a2_ = (1.f - alpha) / a0;
  }
  float Run(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 1.f, b1_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
  float x1_ = 0.f, x2_ = 0.f, y1_ = 0.f, y2_ = 0.f;
};

class HighPass {
 public:
  // A higher cutoff gives a smaller a_. At 48000 Hz a cutoff of 100 gives about 0.987, and a
  // constant input then shrinks by that factor each sample.
  void Tune(float cutoff, int sampleRate) {
    const float rc = 1.f / (kTwoPi * cutoff);
    const float dt = 1.f / sampleRate;
    a_ = rc / (rc + dt);
  }
  float Run(float x) {
    y_ = a_ * (y_ + x - x_);
    x_ = x;
    return y_;
  }

 private:
  float a_ = 0.f, x_ = 0.f, y_ = 0.f;
};

// Release multiplies the level reached so far. With hold it is skipped, so a loop does not dip at
// its end. With attack 0.005, decay 0.08 and sustain 0, the level at 0.045 s is 0.5.
float EnvelopeAt(const SynthEnvelope& e, float t, float length, bool hold) {
  float level;
  if (e.attack > 0.f && t < e.attack)
    level = t / e.attack;
  else if (e.decay > 0.f && t < e.attack + e.decay)
    level = 1.f + (e.sustain - 1.f) * (t - e.attack) / e.decay;
  else
    level = e.sustain;
  if (!hold && e.release > 0.f && t > length - e.release) level *= std::max(0.f, (length - t) / e.release);
  return level;
}

float Wave(SynthWave wave, float phase) {
  if (wave == SynthWave::Triangle) {
    // Taking the floor keeps the fraction in range even when FM pushes the phase below zero. The
    // wave is 1 at fraction 0, 0 at a quarter and -1 at a half.
    const float f = phase / kTwoPi - std::floor(phase / kTwoPi);
    return 4.f * std::abs(f - 0.5f) - 1.f;
  }
  return std::sin(phase);
}

// Adds one layer into `out` (the whole render, seam tail included for loops).
void RenderLayer(const SynthLayer& layer, uint32_t seed, bool loop, int sampleRate, std::vector<float>& out) {
  const int first = std::clamp(static_cast<int>(layer.start * sampleRate), 0, static_cast<int>(out.size()));
  const int available = static_cast<int>(out.size()) - first;
  const int count =
      layer.length > 0.f ? std::min(available, static_cast<int>(layer.length * sampleRate)) : available;
  if (count <= 0) return;
  const float length = static_cast<float>(count) / sampleRate;
  const float glideEnd = layer.frequencyEnd > 0.f ? layer.frequencyEnd : layer.frequency;
  const float sweepEnd = layer.lowPassEnd > 0.f ? layer.lowPassEnd : layer.lowPass;
  Noise noise(seed);
  LowPass lowPass;
  HighPass highPass;
  if (layer.highPass > 0.f) highPass.Tune(layer.highPass, sampleRate);
  float phase = 0.f, modPhase = 0.f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float u = t / length;
    if (layer.lowPass > 0.f && i % 32 == 0)
      lowPass.Tune(layer.lowPass * std::pow(sweepEnd / layer.lowPass, u), sampleRate);
    float sample;
    if (layer.wave == SynthWave::Noise) {
      sample = noise.Next();
    } else {
      const float frequency =
          glideEnd == layer.frequency ? glideEnd : layer.frequency * std::pow(glideEnd / layer.frequency, u);
      const float fm = layer.fmRatio > 0.f ? layer.fmIndex * std::sin(modPhase) : 0.f;
      sample = Wave(layer.wave, phase + fm);
      phase = std::fmod(phase + kTwoPi * frequency / sampleRate, kTwoPi);
      modPhase = std::fmod(modPhase + kTwoPi * frequency * layer.fmRatio / sampleRate, kTwoPi);
    }
    if (layer.lowPass > 0.f) sample = lowPass.Run(sample);
    if (layer.highPass > 0.f) sample = highPass.Run(sample);
    // In a loop only a layer lasting to the end holds its level; a note of its own length ends.
    float level = layer.gain * EnvelopeAt(layer.envelope, t, length, loop && layer.length <= 0.f);
    if (layer.tremoloDepth > 0.f)
      level *= 1.f - layer.tremoloDepth * 0.5f * (1.f + std::sin(kTwoPi * layer.tremoloRate * t));
    out[static_cast<size_t>(first + i)] += sample * level;
  }
}

}  // namespace

SoundClip Synthesize(const SynthPatch& patch, int sampleRate) {
  SoundClip clip;
  clip.sampleRate = sampleRate;
  clip.seamlessLoop = patch.loop;
  const int length = std::max(1, static_cast<int>(patch.duration * sampleRate));
  // A loop renders a tail past its end. Layers lasting to the end fade their tail over their own
  // start, so the wrap is continuous; notes of their own length ring on past the end into the
  // next pass, as a repeated tune does, so their tails are added onto the start whole.
  const int seam = patch.loop ? std::min(length / 4, sampleRate / 10) : 0;
  int noteTail = 0;
  if (patch.loop)
    for (const SynthLayer& layer : patch.layers)
      if (layer.length > 0.f)
        noteTail = std::max(noteTail, static_cast<int>((layer.start + layer.length) * sampleRate) - length);
  noteTail = std::min(noteTail, length);
  std::vector<float> render(static_cast<size_t>(length + seam), 0.f);
  std::vector<float> notes(patch.loop ? static_cast<size_t>(length + noteTail) : 0, 0.f);
  for (size_t i = 0; i < patch.layers.size(); ++i) {
    const SynthLayer& layer = patch.layers[i];
    RenderLayer(layer, patch.noiseSeed * 2654435761u + static_cast<uint32_t>(i) * 40503u, patch.loop,
                sampleRate, patch.loop && layer.length > 0.f ? notes : render);
  }
  for (int i = 0; i < seam; ++i) {
    const float t = static_cast<float>(i) / seam;
    render[static_cast<size_t>(i)] =
        render[static_cast<size_t>(i)] * t + render[static_cast<size_t>(length + i)] * (1.f - t);
  }
  render.resize(static_cast<size_t>(length));
  for (int i = 0; i < noteTail; ++i) notes[static_cast<size_t>(i)] += notes[static_cast<size_t>(length + i)];
  for (size_t i = 0; i < notes.size() && i < render.size(); ++i) render[i] += notes[i];

  float loudest = 0.f;
  for (float s : render) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0.f ? std::min(patch.peak, 1.f) / loudest : 0.f;
  for (float& s : render) s *= scale;
  clip.samples = std::move(render);
  return clip;
}

}  // namespace hs
