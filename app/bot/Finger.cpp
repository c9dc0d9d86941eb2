/*
 * Turns gestures into scripted events stamped with the current frame, skipping moves to the same
 * position and lifts of a raised finger.
 */
#include "app/bot/Finger.h"

namespace hs::bot {

void Finger::SetFrame(uint64_t frame) {
  // Stored before the lift, so a tap in frame 8 releases in 9.
  frame_ = frame;
  if (liftNextFrame_) {
    liftNextFrame_ = false;
    Release();
  }
}

void Finger::Tap(Vector2 at) {
  if (liftNextFrame_) return;
  Press(at);
  liftNextFrame_ = true;
}

void Finger::Press(Vector2 at) {
  if (down_) {
    MoveTo(at);
    return;
  }
  script_.Press(frame_, at);
  down_ = true;
  position_ = at;
}

void Finger::MoveTo(Vector2 to) {
  if (to == position_) return;
  script_.Move(frame_, to);
  position_ = to;
}

void Finger::Release() {
  if (!down_) return;
  script_.Release(frame_, position_);
  down_ = false;
}

}  // namespace hs::bot
