/*
 * Checks that a clip added to the audio system as a maker function is built at its first play and
 * not before. The fixture's makers count their runs in `made`, and the tests set that count
 * against the ids, voices and play counts the system returns.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace hs {
namespace {

SharedClip Tone(int samples) {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = AudioSystem::kSampleRate;
  clip->samples.assign(static_cast<size_t>(samples), 0.25f);
  return clip;
}

class DeferredClipTest : public ::testing::Test {
 protected:
  // A maker that counts its calls.
  AudioSystem::ClipMaker Counting(int samples) {
    return [this, samples] {
      ++made;
      return Tone(samples);
    };
  }

  Scene scene;
  AudioSystem& audio = scene.System<AudioSystem>();
  int made = 0;
};

TEST_F(DeferredClipTest, MadeAtTheFirstPlayOnly) {
  const ClipId hum = audio.AddClip("Hum", Counting(4800));
  EXPECT_EQ(made, 0) << "adding makes nothing";
  EXPECT_EQ(audio.FindClip("Hum"), hum);
  const VoiceId first = audio.Play(hum);
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.StartLoop(hum, 1.f, 0.f);
  audio.Play(hum);
  EXPECT_EQ(made, 1);
  // Two Play calls and one StartLoop make 3, so starting a loop counts as a play too.
  EXPECT_EQ(audio.playCount(hum), 3);
}

TEST_F(DeferredClipTest, ReplacingTakesTheNewClipWhetherMadeOrNot) {
  const ClipId id = audio.AddClip("Hum", Counting(10));
  audio.Play(id);
  EXPECT_EQ(audio.AddClip("Hum", Tone(20)), id) << "the same name keeps its id";
  EXPECT_EQ(audio.AddClip("Hum", Counting(30)), id);
  audio.Play(id);
  // Counting(10) ran at the first play and Counting(30) at the second, giving 2; Tone(20) is
  // ready-made and leaves `made` alone.
  EXPECT_EQ(made, 2) << "the replacement is made at its own first play";
  EXPECT_EQ(audio.playCount(id), 2);
}

TEST_F(DeferredClipTest, AMakerThatGivesNothingPlaysNothing) {
  const ClipId silent = audio.AddClip("Silent", AudioSystem::ClipMaker{[] { return SharedClip{}; }});
  EXPECT_EQ(audio.Play(silent), 0u);
  EXPECT_EQ(audio.playCount(silent), 1) << "the request still counts";
  EXPECT_EQ(audio.AddClip("None", AudioSystem::ClipMaker{}), -1);
}

}  // namespace
}  // namespace hs
