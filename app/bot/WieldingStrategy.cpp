#include "app/bot/WieldingStrategy.h"

#include <algorithm>
#include <iterator>

#include "app/bot/ScreenLook.h"
#include "engine/render/Screen.h"

namespace hs::bot {
namespace {

constexpr int kSwipeFrames = 16;
constexpr int kRestFrames = 6;
constexpr float kSwipeWidth = 0.8f;  // of the screen's width
// How far a swipe falls, as a share of the screen's height, for each pair of swipes in turn: the
// slant changes now and then, as a hand's does, so a cut the slicer refused is not repeated.
constexpr float kSwipeDrops[] = {0.12f, 0.05f, 0.2f};
constexpr float kFingerHeight = 0.45f;  // of the screen's height, clear of the hint at the bottom

}  // namespace

void WieldingStrategy::Begin() {
  frame_ = 0;
  swipes_ = 0;
  first_ = true;
  rightwards_ = true;
}

void WieldingStrategy::Play(BotContext& bot) {
  // The first swipe goes from the middle to one side, so the sword then swings evenly to both
  // sides of where it started, across what stands in front of it.
  const float t =
      static_cast<float>(std::min(frame_, kSwipeFrames - 1)) / static_cast<float>(kSwipeFrames - 1);
  const float from = first_ ? 0.f : -0.5f, to = 0.5f;
  const float along = (from + (to - from) * t) * (rightwards_ ? 1.f : -1.f);
  // Slanted, down to the right, as a slash falls: the blade crosses its target's height somewhere.
  const float drop = kSwipeDrops[(swipes_ / 2) % std::size(kSwipeDrops)];
  const Vector2 at(static_cast<float>(Screen::width()) * (0.5f + along * kSwipeWidth),
                   static_cast<float>(Screen::height()) * (kFingerHeight - along * drop));
  if (frame_ == 0) {
    if (!IsOpenGround(bot.scene, at)) return;  // something covers the spot: wait for it to go
    bot.finger.Press(at);
  } else if (frame_ < kSwipeFrames) {
    bot.finger.MoveTo(at);
  } else if (frame_ == kSwipeFrames) {
    bot.finger.Release();
  }
  if (++frame_ >= kSwipeFrames + kRestFrames) {
    frame_ = 0;
    ++swipes_;
    first_ = false;
    rightwards_ = !rightwards_;
  }
}

}  // namespace hs::bot
