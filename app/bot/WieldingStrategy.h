#pragma once
// Wielding and the piñata: swipe back and forth across the screen, as a player slashes at what
// stands in front of the sword. Each swipe is a press, a steady slide of half the screen's width
// and a release; the next goes the other way, so the sword sweeps to and fro across its target.
// Between swipes the finger rests a few frames, as a hand does.

#include "app/bot/Strategy.h"

namespace hs::bot {

class WieldingStrategy final : public Strategy {
 public:
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  int frame_ = 0;  // within the current swipe or rest
  bool rightwards_ = true;
};

}  // namespace hs::bot
