// What sound costs: making every game sound at start, and mixing one device buffer (512 frames,
// about 11 ms at 48 kHz) with a busy scene's voices, which SDL's audio thread does each period.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/effects/SoundDesigns.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

namespace hs {
namespace {

void BM_SynthesiseEveryGameSound(benchmark::State& state) {
  for (auto _ : state)
    for (SoundName name : EnumValues<SoundName>()) {
      SoundClip clip = Synthesize(content::SoundDesign(name), AudioSystem::kSampleRate);
      benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK(BM_SynthesiseEveryGameSound)->Unit(benchmark::kMillisecond);

// Four loops held (laser, sizzle, pour, grinder) plus state.range(0) one-shots at once.
void BM_MixDeviceBuffer(benchmark::State& state) {
  const auto& clips = content::GameSoundClips();
  Mixer mixer(AudioSystem::kSampleRate);
  for (SoundName loop : {SoundName::Laser, SoundName::Sizzle, SoundName::Pour, SoundName::Grinder})
    mixer.StartLoop(clips[static_cast<size_t>(loop)], 1.f, 0.05f);
  std::vector<float> buffer(2 * 512);
  for (auto _ : state) {
    state.PauseTiming();
    while (mixer.playingVoiceCount() < 4 + state.range(0))
      mixer.Play(clips[static_cast<size_t>(SoundName::Cut)]);
    state.ResumeTiming();
    mixer.Render(buffer.data(), 512);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(0)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
