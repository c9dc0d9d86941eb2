// The game's synthesised sounds: made alike every time, soft (well under full scale), warm (most
// of their energy low), loops that wrap smoothly, and every one given to the game's SoundManager.

#include "content/effects/SoundDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/store/SaveStore.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

bool IsLoop(SoundName name) {
  return name == SoundName::Laser || name == SoundName::Sizzle || name == SoundName::Pour ||
         name == SoundName::Grinder || name == SoundName::MoldHiss || name == SoundName::CoatBubbles ||
         name == SoundName::GaugeFill || IsMusic(name);
}

// RMS of the sample-to-sample change over RMS of the signal: about 2 sin(pi f / rate) for a tone
// of frequency f, so it grows with how much of the sound is high and hissing.
float Brightness(const std::vector<float>& s) {
  double level = 0.0, change = 0.0;
  for (size_t i = 1; i < s.size(); ++i) {
    level += double(s[i]) * s[i];
    change += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  }
  return static_cast<float>(std::sqrt(change / level));
}

class GameSoundTest : public ::testing::TestWithParam<SoundName> {};

TEST_P(GameSoundTest, SoftWarmAndRepeatable) {
  const SoundName name = GetParam();
  const SoundClip& clip = *content::GameSoundClips()[static_cast<size_t>(name)];
  ASSERT_GT(clip.seconds(), 0.05f);
  EXPECT_EQ(clip.sampleRate, AudioSystem::kSampleRate);
  EXPECT_EQ(Synthesize(content::SoundDesign(name), AudioSystem::kSampleRate).samples, clip.samples);
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 0.5f);
  // A 6 kHz tone scores 0.75; unfiltered white noise about 1.4.
  EXPECT_LT(Brightness(clip.samples), 0.75f);
  EXPECT_EQ(clip.seamlessLoop, IsLoop(name));
  if (IsLoop(name)) {
    float step = 0.f;
    for (size_t i = 1; i < clip.samples.size(); ++i)
      step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), 1.5f * step);
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, GameSoundTest, ::testing::ValuesIn(EnumValues<SoundName>()),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST(GameSoundsTest, TheGameSceneHasEverySound) {
  SaveStore::UseInMemory();
  Scene scene;
  testing::BuildTestGameScene(scene);
  scene.Step(0.02f);
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  for (SoundName name : EnumValues<SoundName>()) {
    sound->Play(name);
    EXPECT_EQ(sound->PlayCount(name), 1) << ToString(name);
  }
  EXPECT_FALSE(scene.System<AudioSystem>().audible());  // headless: the null device
}

}  // namespace
}  // namespace hs
