// One bot level heard as a player hears it: the binary in an offscreen window with SDL's disk audio
// driver, which writes every buffer the game sends to the sound card into a file. Read back, from
// its first sound on (the start-up before it takes what the machine takes), the level as a player
// hears it (music on) has no long silence and nothing clips. A second run at the
// same time has the music off: the effects alone reach the file and do not clip either. Its
// silences are printed, not checked: the bot waits for its next move in frames, so on a loaded
// machine its pauses, and the quiet between effects, stretch with the frame time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/HearthsmithRun.h"

namespace hs {
namespace {

// Below -60 dBFS a frame counts as silent.
constexpr float kSilence = 0.001f;
constexpr double kLongestSilenceAllowed = 3.0;  // seconds

struct SilenceProfile {
  double seconds = 0.0;
  // Before the first sound: the game starting up, as long as the machine takes, not the level.
  double leadingSilence = 0.0;
  double longestSilence = 0.0;  // seconds, after the first sound
  double longestSilenceAt = 0.0;
  double peakDbfs = -INFINITY;
  long clipped = 0;  // samples at or past full scale
};

SilenceProfile Profile(const std::vector<float>& samples, int rate, int channels) {
  SilenceProfile p;
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  float peak = 0.f;
  size_t run = 0, longest = 0, longestEnd = 0, leading = frames;
  for (size_t f = 0; f < frames; ++f) {
    float loudest = 0.f;
    for (int c = 0; c < channels; ++c) {
      const float s = std::abs(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]);
      loudest = std::max(loudest, s);
      if (s >= 1.f) ++p.clipped;
    }
    peak = std::max(peak, loudest);
    if (leading == frames && loudest >= kSilence) leading = f;
    if (leading == frames) continue;
    run = loudest < kSilence ? run + 1 : 0;
    if (run > longest) {
      longest = run;
      longestEnd = f + 1;
    }
  }
  p.seconds = static_cast<double>(frames) / rate;
  p.leadingSilence = static_cast<double>(leading) / rate;
  p.longestSilence = static_cast<double>(longest) / rate;
  p.longestSilenceAt = static_cast<double>(longestEnd - longest) / rate;
  p.peakDbfs = peak > 0.f ? 20.0 * std::log10(peak) : -INFINITY;
  return p;
}

std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
  return samples;
}

class SoundCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::ProcessTempDir("hearthsmith-sound-capture");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Capture(const std::string& name) const { return (dir / (name + ".raw")).string(); }
  std::string DataDir(const std::string& name) const { return (dir / (name + "-data")).string(); }
  // One level by the bot in an offscreen window, its sound written to `name`.raw. A fixed frame
  // time keeps the bot's play the same on a loaded machine, where frames come slower than 60 a
  // second; the sound card still takes real time, so there the level's sounds spread out.
  FILE* StartLevel(const std::string& name) const {
    const std::string command =
        std::string(testing::kDriverLeaksIgnored) +
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Capture(name) + " " +
        testing::CommandLine(
            "--autoplay --levels 1 --fixed-dt 0.0166667 --window 360x640 --log-level debug "
            "--data-dir " +
            DataDir(name));
    return popen(command.c_str(), "r");
  }

  // The capture, read in the format the log says the device was opened with.
  SilenceProfile Read(const std::string& name, const testing::CommandRun& run) const {
    std::smatch opened;
    const std::regex line(R"(audio: opened disk at (\d+) Hz, (\d+) channels, (\w+))");
    if (!std::regex_search(run.output, opened, line)) {
      ADD_FAILURE() << name << ": no disk audio device was opened:\n" << run.output;
      return {};
    }
    EXPECT_EQ(opened[3].str(), "f32le") << "the game asks for float samples and takes no other";
    const int rate = std::stoi(opened[1].str()), channels = std::stoi(opened[2].str());
    const SilenceProfile p = Profile(ReadFloats(Capture(name)), rate, channels);
    std::printf(
        "%s: %.1f s heard, %.2f s before the first sound, then longest silence %.2f s (from %.1f s), "
        "peak %.2f dBFS, %ld clipped samples\n",
        name.c_str(), p.seconds, p.leadingSilence, p.longestSilence, p.longestSilenceAt, p.peakDbfs,
        p.clipped);
    return p;
  }

  std::filesystem::path dir;
};

TEST(SilenceProfileTest, MeasuresTheLongestQuietStretchThePeakAndTheClippedSamples) {
  // 1 kHz stereo: 0.8 s of start-up quiet, 0.2 s of sound, 0.5 s below the threshold, then a
  // clipped burst.
  std::vector<float> s;
  for (int i = 0; i < 800; ++i) s.insert(s.end(), {0.f, 0.f});
  for (int i = 0; i < 200; ++i) s.insert(s.end(), {0.5f, -0.25f});
  for (int i = 0; i < 500; ++i) s.insert(s.end(), {0.0005f, -0.0005f});
  for (int i = 0; i < 10; ++i) s.insert(s.end(), {1.f, -0.1f});
  const SilenceProfile p = Profile(s, 1000, 2);
  EXPECT_DOUBLE_EQ(p.seconds, 1.51);
  EXPECT_DOUBLE_EQ(p.leadingSilence, 0.8);
  EXPECT_DOUBLE_EQ(p.longestSilence, 0.5);
  EXPECT_DOUBLE_EQ(p.longestSilenceAt, 1.0);
  EXPECT_NEAR(p.peakDbfs, 0.0, 1e-9);
  EXPECT_EQ(p.clipped, 10);
}

TEST_F(SoundCaptureTest, ALevelHeardThroughSdlAudioHasNoLongSilenceAndNeverClips) {
  // The music's own setting, stored as the settings panel stores it.
  const testing::CommandRun musicOff =
      testing::Hearthsmith("save set 1_Music 0 --type int --data-dir " + DataDir("effects"));
  ASSERT_EQ(musicOff.exitCode, 0) << musicOff.output;

  FILE* effects = StartLevel("effects");
  FILE* everything = StartLevel("everything");
  const testing::CommandRun effectsRun = testing::Finish(effects);
  const testing::CommandRun everythingRun = testing::Finish(everything);
  if (effectsRun.output.find("no audio device opens") != std::string::npos)
    GTEST_SKIP() << "SDL here has no disk audio driver:\n" << effectsRun.output;
  ASSERT_EQ(effectsRun.exitCode, 0) << effectsRun.output;
  ASSERT_EQ(everythingRun.exitCode, 0) << everythingRun.output;

  const SilenceProfile alone = Read("effects", effectsRun);
  const SilenceProfile all = Read("everything", everythingRun);
  EXPECT_GT(all.seconds, 20.0) << "a level lasts longer than that";
  EXPECT_LT(all.longestSilence, kLongestSilenceAllowed) << "silent from " << all.longestSilenceAt << " s";
  EXPECT_GT(alone.peakDbfs, -20.0) << "the effects reach the sound card";
  EXPECT_EQ(alone.clipped, 0);
  EXPECT_EQ(all.clipped, 0);
  EXPECT_LT(all.peakDbfs, 0.0);
}

}  // namespace
}  // namespace hs
