#include "app/bot/WieldingStrategy.h"

#include "app/bot/ScreenLook.h"
#include "engine/render/Screen.h"

namespace hs::bot {
namespace {

constexpr int kSwipeFrames = 16;
constexpr int kRestFrames = 6;
constexpr float kSwipeWidth = 0.5f;     // of the screen's width
constexpr float kFingerHeight = 0.45f;  // of the screen's height, clear of the hint at the bottom

}  // namespace

void WieldingStrategy::Begin() {
  frame_ = 0;
  rightwards_ = true;
}

void WieldingStrategy::Play(BotContext& bot) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float half = kSwipeWidth * 0.5f;
  const float from = 0.5f + (rightwards_ ? -half : half), to = 0.5f + (rightwards_ ? half : -half);
  if (frame_ == 0) {
    const Vector2 start(w * from, h * kFingerHeight);
    if (!IsOpenGround(bot.scene, start)) return;  // something covers the spot: wait for it to go
    bot.finger.Press(start);
  } else if (frame_ < kSwipeFrames) {
    const float t = static_cast<float>(frame_) / static_cast<float>(kSwipeFrames - 1);
    bot.finger.MoveTo({w * (from + (to - from) * t), h * kFingerHeight});
  } else if (frame_ == kSwipeFrames) {
    bot.finger.Release();
  }
  if (++frame_ >= kSwipeFrames + kRestFrames) {
    frame_ = 0;
    rightwards_ = !rightwards_;
  }
}

}  // namespace hs::bot
