#pragma once
// Wielding and the piñata: slash to and fro across what stands in front of the sword. Each swipe
// is a press, a steady slide across most of the screen's width, slanting down to the right, and a
// release; the next goes the other way. Between swipes the finger rests a few frames, as a hand
// does.

#include "app/bot/Strategy.h"

namespace hs::bot {

class WieldingStrategy final : public Strategy {
 public:
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  int frame_ = 0;  // within the current swipe or rest
  int swipes_ = 0;
  bool first_ = true;  // from the middle: the sword starts in front of its target
  bool rightwards_ = true;
};

}  // namespace hs::bot
