#pragma once
// Which part of the game a frame belongs to, as the frame-budget table lists it: a forging step
// during InGame, the after-level pop-up whose page is up during LevelClearAfter, otherwise the
// scene (StageSelect carries the mission pop-up and the item lists).

#include <string>

namespace hs::bench {

struct FramePhase {
  std::string name;          // "step Pouring", "pop-up GiftBox", "scene StageSelect"
  float targetMs = 0;        // the 99th percentile this phase must stay under
  float medianTargetMs = 0;  // and the median, when set
  float ceilingMs = 0;       // and every single frame, when set
};

// The 300 fps frame and the shares of it the phases may take.
inline constexpr float kFrameBudgetMs = 1000.f / 300.f;
inline constexpr float kStepTargetMs = kFrameBudgetMs * 0.5f;
inline constexpr float kPouringTargetMs = kFrameBudgetMs;
// No single frame of any phase may take longer: a one-frame spike the 99th percentile hides.
inline constexpr float kFrameCeilingMs = 8.f;
// In a software-GL window every phase is held to 60 frames a second: a median within one frame
// and a 99th percentile within two.
inline constexpr float kWindowedMedianTargetMs = 16.7f;
inline constexpr float kWindowedTargetMs = 33.f;

// The phase of the frame the active scene has just stepped.
FramePhase CurrentPhase();

}  // namespace hs::bench
