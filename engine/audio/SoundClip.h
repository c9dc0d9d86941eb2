#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a fixed rate. Clips are made once (the
// synthesiser makes them at start) and shared read-only by every voice that plays them.

#include <memory>
#include <vector>

namespace hs {

struct SoundClip {
  int sampleRate = 48000;
  std::vector<float> samples;
  // Made to repeat: its last sample runs smoothly into its first.
  bool seamlessLoop = false;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

using SharedClip = std::shared_ptr<const SoundClip>;

}  // namespace hs
