#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

constexpr int kRate = 48000;

float Peak(const SoundClip& clip) {
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// The largest jump between neighbouring samples, which a click at a loop's seam would stand out in.
float LargestStep(const std::vector<float>& s) {
  float step = 0.f;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

SynthLayer Layer(SynthWave wave, float hz, float gain) {
  SynthLayer l;
  l.wave = wave;
  l.frequency = hz;
  l.gain = gain;
  return l;
}

struct PatchCase {
  const char* name;
  SynthPatch patch;
  friend void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<PatchCase> Patches() {
  SynthPatch tone;
  tone.duration = 0.2f;
  tone.peak = 0.5f;
  tone.layers = {Layer(SynthWave::Sine, 440.f, 1.f)};

  // Layers that add far above full scale before normalising.
  SynthPatch loud;
  loud.duration = 0.3f;
  loud.peak = 0.9f;
  loud.layers = {Layer(SynthWave::Sine, 110.f, 5.f), Layer(SynthWave::Triangle, 220.f, 5.f),
                 Layer(SynthWave::Noise, 0.f, 5.f)};
  loud.layers[0].fmRatio = 2.f;
  loud.layers[0].fmIndex = 3.f;

  SynthPatch sweep;
  sweep.duration = 0.4f;
  sweep.noiseSeed = 9;
  sweep.layers = {Layer(SynthWave::Noise, 0.f, 1.f)};
  sweep.layers[0].lowPass = 300.f;
  sweep.layers[0].lowPassEnd = 4000.f;
  sweep.layers[0].highPass = 100.f;
  sweep.layers[0].envelope = {0.05f, 0.2f, 0.f, 0.05f};

  // A frequency that does not fit the loop a whole number of times: only the seam's crossfade
  // keeps the wrap smooth.
  SynthPatch loop;
  loop.duration = 0.5f;
  loop.loop = true;
  loop.layers = {Layer(SynthWave::Sine, 437.3f, 1.f), Layer(SynthWave::Noise, 0.f, 0.1f)};
  loop.layers[1].lowPass = 800.f;

  // A tune: a held pad, a note at the very start and one ringing on past the end into the next
  // pass, which must wrap onto the start.
  SynthPatch tune;
  tune.duration = 0.5f;
  tune.loop = true;
  tune.layers = {Layer(SynthWave::Triangle, 220.f, 0.3f), Layer(SynthWave::Sine, 523.f, 1.f),
                 Layer(SynthWave::Sine, 659.f, 1.f)};
  tune.layers[1].length = 0.2f;
  tune.layers[1].envelope = {0.01f, 0.15f, 0.f, 0.03f};
  tune.layers[2].start = 0.4f;
  tune.layers[2].length = 0.25f;
  tune.layers[2].envelope = {0.01f, 0.2f, 0.f, 0.03f};

  SynthPatch asked{};  // a peak above full scale is held to it
  asked.duration = 0.1f;
  asked.peak = 3.f;
  asked.layers = {Layer(SynthWave::Sine, 300.f, 1.f)};
  return {{"tone", tone}, {"loud", loud}, {"sweep", sweep},
          {"loop", loop}, {"tune", tune}, {"peak above one", asked}};
}

class SynthPatchTest : public ::testing::TestWithParam<PatchCase> {};

TEST_P(SynthPatchTest, DeterministicNormalisedAndSmoothlyLooped) {
  const SynthPatch& patch = GetParam().patch;
  const SoundClip a = Synthesize(patch, kRate);
  const SoundClip b = Synthesize(patch, kRate);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.samples.size(), static_cast<size_t>(patch.duration * kRate));
  EXPECT_EQ(a.sampleRate, kRate);
  EXPECT_NEAR(Peak(a), std::min(patch.peak, 1.f), 1e-5f);
  for (float s : a.samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_EQ(a.seamlessLoop, patch.loop);
  if (patch.loop) {  // wraps without a click: no bigger jump at the seam than inside the sound
    const float wrap = std::abs(a.samples.front() - a.samples.back());
    EXPECT_LE(wrap, 1.5f * LargestStep(a.samples));
  }
}

INSTANTIATE_TEST_SUITE_P(Patches, SynthPatchTest, ::testing::ValuesIn(Patches()), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// A note of its own length in a loop starts and ends as in a one-shot: the first note's attack is
// whole (no seam fade over it) and a note cut off by the loop's end finishes at the start.
TEST(SynthTest, NotesInALoopKeepTheirAttackAndRingOnIntoTheNextPass) {
  SynthPatch patch;
  patch.duration = 0.5f;
  patch.loop = true;
  patch.peak = 0.5f;
  SynthLayer first = Layer(SynthWave::Sine, 500.f, 1.f);
  first.length = 0.1f;
  first.envelope = {0.001f, 0.f, 1.f, 0.01f};
  SynthLayer over = first;
  over.start = 0.45f;
  patch.layers = {first, over};
  const SoundClip clip = Synthesize(patch, kRate);
  float early = 0.f;  // within the crossfade a layer lasting to the end would get
  for (size_t i = 0; i < static_cast<size_t>(0.01f * kRate); ++i)
    early = std::max(early, std::abs(clip.samples[i]));
  EXPECT_GT(early, 0.3f);
  float between = 0.f;  // 0.11 s to 0.44 s: nothing plays
  for (size_t i = static_cast<size_t>(0.11f * kRate); i < static_cast<size_t>(0.44f * kRate); ++i)
    between = std::max(between, std::abs(clip.samples[i]));
  EXPECT_LT(between, 1e-6f);
  EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), 1.5f * LargestStep(clip.samples));
}

TEST(SynthTest, NoiseSeedChangesTheNoiseOnly) {
  SynthPatch patch;
  patch.duration = 0.05f;
  patch.layers = {Layer(SynthWave::Noise, 0.f, 1.f)};
  const SoundClip first = Synthesize(patch, kRate);
  patch.noiseSeed = 2;
  EXPECT_NE(first.samples, Synthesize(patch, kRate).samples);
}

TEST(SynthTest, EnvelopeShapesAStruckNote) {
  SynthPatch patch;
  patch.duration = 0.4f;
  patch.layers = {Layer(SynthWave::Sine, 500.f, 1.f)};
  patch.layers[0].envelope = {0.01f, 0.1f, 0.f, 0.01f};
  const SoundClip clip = Synthesize(patch, kRate);
  const auto window = [&](float from, float to) {
    std::vector<float> part(clip.samples.begin() + static_cast<long>(from * kRate),
                            clip.samples.begin() + static_cast<long>(to * kRate));
    SoundClip c;
    c.samples = part;
    return Peak(c);
  };
  EXPECT_LT(std::abs(clip.samples.front()), 0.01f);  // rises from silence
  EXPECT_GT(window(0.005f, 0.03f), 0.4f);
  EXPECT_LT(window(0.2f, 0.4f), 1e-4f);  // silent once decayed to a zero sustain
}

}  // namespace
}  // namespace hs
