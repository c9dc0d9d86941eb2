/*
 * Plays clips of one constant level through a Mixer and reads the rendered samples back, so each
 * expected value is a sum of level times volume that can be worked out by hand. Rendering is what
 * moves the mixer's time on: successive Render calls in a test continue one timeline, and a play,
 * stop or mute takes its place between them. The last test lets a NullAudioDevice do the pulling
 * instead, from frame times in seconds.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace hs {
namespace {

constexpr int kRate = 1000;  // small numbers: one sample is a millisecond

// With every sample equal, a change in the output comes from voices, volumes, fades, ducking or
// the limiter and not from the clip's own shape.
SharedClip Constant(float level, int samples, bool loop = false) {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<size_t>(samples), level);
  clip->seamlessLoop = loop;
  return clip;
}

// Renders `frames` stereo frames and returns the left channel.
std::vector<float> Render(Mixer& mixer, int frames) {
  std::vector<float> stereo(static_cast<size_t>(2 * frames));
  mixer.Render(stereo.data(), frames);
  std::vector<float> left;
  // The buffer is interleaved, so frame i has its left sample at 2i and its right at 2i + 1; no
  // test pans a sound, so the two must match exactly.
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[static_cast<size_t>(2 * i)], stereo[static_cast<size_t>(2 * i + 1)]);
    left.push_back(stereo[static_cast<size_t>(2 * i)]);
  }
  return left;
}

TEST(MixerTest, VoicesAddUpAndOneShotsEnd) {
  Mixer mixer(kRate);
  const VoiceId a = mixer.Play(Constant(0.2f, 10));
  const VoiceId b = mixer.Play(Constant(0.3f, 20), 0.5f);
  const std::vector<float> out = Render(mixer, 30);
  // Both sound for samples 0 to 9, giving 0.2 + 0.3 * 0.5 = 0.35; the second alone gives 0.15 up
  // to sample 19, then silence.
  EXPECT_FLOAT_EQ(out[0], 0.35f);
  EXPECT_FLOAT_EQ(out[9], 0.35f);
  EXPECT_FLOAT_EQ(out[10], 0.15f);  // the short one has ended
  EXPECT_FLOAT_EQ(out[25], 0.f);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST(MixerTest, NeverLeavesFullScale) {
  for (int voices : {1, 2, 4, 12, 24}) {
    Mixer mixer(kRate);
    for (int i = 0; i < voices; ++i) mixer.Play(Constant(i % 2 ? -0.95f : 0.95f, 50));
    // The first loop alternates signs and cancels for an even count, so this one drives the sum
    // far negative: 24 voices would add to 24 * -0.95 = -22.8 before limiting, if all of them are
    // held.
    for (int i = 0; i < voices; ++i) mixer.Play(Constant(-0.95f, 50));
    for (float s : Render(mixer, 50)) {
      ASSERT_LE(std::abs(s), 1.f) << voices << " voices";
      ASSERT_TRUE(std::isfinite(s));
    }
  }
  EXPECT_FLOAT_EQ(LimitSample(0.5f), 0.5f);  // untouched below the knee
  // The knee itself still passes unchanged, and negative samples are treated like positive ones.
  EXPECT_FLOAT_EQ(LimitSample(-Mixer::kLimiterKnee), -Mixer::kLimiterKnee);
  EXPECT_GT(LimitSample(0.95f), LimitSample(0.9f));  // still rising, so loud stays louder
}

TEST(MixerTest, MusicDucksUnderEffectsAndComesBackSlowly) {
  Mixer mixer(kRate);
  mixer.StartLoop(Constant(0.5f, 100, true), 1.f, 0.f, MixBus::Music);
  EXPECT_NEAR(Render(mixer, 10).back(), 0.5f, 1e-5f);

  mixer.Play(Constant(0.1f, 200));
  std::vector<float> out = Render(mixer, 100);
  EXPECT_GT(out[0], 0.5f) << "the effect is heard at once, the duck takes its time";
  const int attack = static_cast<int>(Mixer::kDuckAttack * kRate);
  // Five samples past the attack leave room for the ramp to finish; only the music is scaled by
  // the duck, the effect keeps its 0.1.
  EXPECT_NEAR(out[static_cast<size_t>(attack + 5)], 0.5f * Mixer::kMusicDuck + 0.1f, 1e-4f);
  // These 100 frames use up the effect's 200 samples exactly, so the next render begins with the
  // effect over.
  EXPECT_NEAR(Render(mixer, 100).back(), 0.5f * Mixer::kMusicDuck + 0.1f, 1e-4f);

  // The effect has ended: the music rises back over the release, no faster.
  const int release = static_cast<int>(Mixer::kDuckRelease * kRate);
  out = Render(mixer, release / 2);
  // Halfway through a straight rise from kMusicDuck to 1 the gain is their mean; the wider
  // tolerance allows for the ramp being a sample or so off the midpoint.
  EXPECT_NEAR(out.back(), 0.5f * (Mixer::kMusicDuck + 1.f) / 2.f, 2e-3f);
  EXPECT_NEAR(Render(mixer, release).back(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(mixer.musicLevel(), 1.f);
}

TEST(MixerTest, EachBusMutesAloneAndMutedEffectsDuckNothing) {
  Mixer mixer(kRate);
  mixer.StartLoop(Constant(0.5f, 100, true), 1.f, 0.f, MixBus::Music);
  mixer.SetBusMuted(MixBus::Effects, true);
  mixer.Play(Constant(0.1f, 200));
  for (float s : Render(mixer, 150)) ASSERT_NEAR(s, 0.5f, 1e-5f);

  mixer.SetBusMuted(MixBus::Effects, false);
  mixer.SetBusMuted(MixBus::Music, true);
  // The muted render used 150 of the effect's 200 samples, so these 10 fall within the 50 left,
  // and the first of them already lacks the music.
  EXPECT_NEAR(Render(mixer, 10).front(), 0.1f, 1e-5f) << "the effect went on while muted";
  EXPECT_EQ(mixer.playingLoopCount(MixBus::Music), 1) << "a muted tune goes on";
  EXPECT_EQ(mixer.playingLoopCount(MixBus::Effects), 0);
}

TEST(MixerTest, MuteSilencesTheNextFrameAndLoopsGoOn) {
  Mixer mixer(kRate);
  const VoiceId loop = mixer.StartLoop(Constant(0.4f, 7, true), 1.f, 0.f);
  EXPECT_FLOAT_EQ(Render(mixer, 5)[4], 0.4f);
  mixer.SetMuted(true);
  for (float s : Render(mixer, 100)) ASSERT_EQ(s, 0.f);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.SetMuted(false);
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.4f);
  mixer.SetMasterVolume(0.5f);
  // The master volume scales the finished level: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
}

TEST(MixerTest, LoopsFadeInRepeatAndFadeOutToAnEnd) {
  Mixer mixer(kRate);
  const VoiceId loop = mixer.StartLoop(Constant(0.5f, 3, true), 1.f, 0.010f);  // 10 samples
  const std::vector<float> rise = Render(mixer, 20);
  EXPECT_FLOAT_EQ(rise[0], 0.f);
  // Eleven samples cover the whole 10-sample fade and the first one at full level.
  EXPECT_TRUE(std::is_sorted(rise.begin(), rise.begin() + 11));
  EXPECT_FLOAT_EQ(rise[15], 0.5f);  // past its 3-sample clip: repeating at full level

  mixer.Stop(loop, 0.020f);
  EXPECT_TRUE(mixer.IsPlaying(loop));  // still fading
  const std::vector<float> fall = Render(mixer, 30);
  // The fade out starts from the level the loop had, with no drop on its first sample; 0.020 s is
  // 20 samples, so sample 25 is past the end.
  EXPECT_FLOAT_EQ(fall[0], 0.5f);
  EXPECT_TRUE(std::is_sorted(fall.begin(), fall.begin() + 20, std::greater<>()));
  EXPECT_FLOAT_EQ(fall[25], 0.f);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(mixer.playingVoiceCount(), 0);

  const VoiceId cut = mixer.StartLoop(Constant(0.5f, 3, true), 1.f, 0.f);
  mixer.Stop(cut, 0.f);  // no fade: gone at once
  EXPECT_FALSE(mixer.IsPlaying(cut));
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.f);
}

TEST(MixerTest, StaleAndUnknownVoicesAreIgnored) {
  // A single voice forces the second sound into the slot the first has left, so only the id can
  // tell them apart.
  Mixer mixer(kRate, 1);
  const VoiceId first = mixer.Play(Constant(0.1f, 2));
  Render(mixer, 5);
  const VoiceId second = mixer.Play(Constant(0.2f, 50));  // reuses the slot
  mixer.Stop(first, 0.f);                                 // the old id must not stop the new sound
  EXPECT_TRUE(mixer.IsPlaying(second));
  // Zero is what a failed play returns, so callers may pass it back to Stop without checking it
  // first.
  mixer.Stop(0, 0.f);
  mixer.Stop(~VoiceId{0}, 0.f);
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_EQ(mixer.Play(nullptr), 0u);
}

TEST(MixerTest, FullMixerGivesWayWithItsOldestOneShotButKeepsLoops) {
  Mixer mixer(kRate, 2);
  const VoiceId loop = mixer.StartLoop(Constant(0.1f, 5, true), 1.f, 0.f);
  const VoiceId old = mixer.Play(Constant(0.1f, 100));
  // Both voices are taken by now; the loop is older than `old`, yet the one-shot is the one that
  // goes.
  const VoiceId fresh = mixer.Play(Constant(0.1f, 100));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(old));
  EXPECT_TRUE(mixer.IsPlaying(fresh));
  mixer.StartLoop(Constant(0.1f, 5, true), 1.f, 0.f);                 // takes the one-shot's place
  EXPECT_EQ(mixer.StartLoop(Constant(0.1f, 5, true), 1.f, 0.f), 0u);  // only loops left: dropped
  EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(MixerTest, NullDeviceKeepsTimeWithTheFrames) {
  Mixer mixer(kRate);
  NullAudioDevice device;
  const VoiceId shot = mixer.Play(Constant(0.3f, 100));     // 0.1 s
  for (int i = 0; i < 5; ++i) device.Pump(mixer, 0.0166f);  // 83 samples: still playing
  EXPECT_TRUE(mixer.IsPlaying(shot));
  // Seven pumps make 7 * 0.0166 = 0.1162 s, about 116 samples, which is past the clip's 100.
  for (int i = 0; i < 2; ++i) device.Pump(mixer, 0.0166f);
  EXPECT_FALSE(mixer.IsPlaying(shot));
  EXPECT_FALSE(device.audible());
}

}  // namespace
}  // namespace hs
