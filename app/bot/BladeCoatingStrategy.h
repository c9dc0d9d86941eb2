#pragma once
// Coating: once the sword hangs over the pot, hold the finger down on the bench until the step
// ends, lifting it once part way as players do; the held time adds up across the holds.

#include "app/bot/Strategy.h"

namespace hs::bot {

class BladeCoatingStrategy final : public Strategy {
 public:
  void Begin() override { frames_ = 0; }
  void Play(BotContext& bot) override;

 private:
  int frames_ = 0;
};

}  // namespace hs::bot
