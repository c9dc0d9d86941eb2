#include "app/bot/GestureStrategy.h"

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace hs::bot {
namespace {

// A line is due when the round's clock reaches it; summed frame times fall a hair short of it.
constexpr float kDueSlack = 1e-4f;

// Window fractions from the top left to screen pixels from the lower left.
Vector2 OnScreen(Vector2 fraction) {
  return {fraction.x * static_cast<float>(Screen::width()),
          (1.f - fraction.y) * static_cast<float>(Screen::height())};
}

}  // namespace

void GestureStrategy::Begin() {
  next_ = 0;
  seconds_ = 0.f;
}

void GestureStrategy::Play(BotContext& bot) {
  while (next_ < lines_.size() && lines_[next_].seconds <= seconds_ + kDueSlack)
    Do(lines_[next_++], bot.finger);
  if (next_ == lines_.size()) {
    Begin();  // the next round starts with the next frame
    return;
  }
  Slide(bot.finger);
  seconds_ += bot.scene.time().deltaTime;
}

void GestureStrategy::Do(const GestureLine& line, Finger& finger) const {
  switch (line.action) {
    case GestureLine::Action::Press: finger.Press(OnScreen(line.at)); break;
    case GestureLine::Action::Move: finger.MoveTo(OnScreen(line.at)); break;
    case GestureLine::Action::Release:
      if (finger.isDown()) finger.MoveTo(OnScreen(line.at));
      finger.Release();
      break;
  }
}

void GestureStrategy::Slide(Finger& finger) const {
  const GestureLine& to = lines_[next_];
  if (!finger.isDown() || next_ == 0 || to.action == GestureLine::Action::Press) return;
  const GestureLine& from = lines_[next_ - 1];
  const float span = to.seconds - from.seconds;
  const float t = span > 0.f ? (seconds_ - from.seconds) / span : 1.f;
  finger.MoveTo(OnScreen(glm::mix(from.at, to.at, glm::clamp(t, 0.f, 1.f))));
}

}  // namespace hs::bot
