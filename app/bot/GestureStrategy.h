#pragma once
// Plays one step from a fixed gesture list: each line is done when its time from the step's start
// comes, and while the finger is down it slides each frame along the straight line to the next
// move or release, so a press and a later release make one even swipe. After the last line the
// list starts over in the next frame, until the step ends. It never looks at the game.

#include <vector>

#include "app/bot/GestureScript.h"
#include "app/bot/Strategy.h"

namespace hs::bot {

class GestureStrategy final : public Strategy {
 public:
  explicit GestureStrategy(std::vector<GestureLine> lines) : lines_(std::move(lines)) {}
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  void Do(const GestureLine& line, Finger& finger) const;
  void Slide(Finger& finger) const;

  std::vector<GestureLine> lines_;
  size_t next_ = 0;      // the first line not yet done in this round
  float seconds_ = 0.f;  // since this round began
};

}  // namespace hs::bot
