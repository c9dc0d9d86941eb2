#pragma once
// LevelClearAfter: the after-level pop-ups, played as a player does. The bot takes every reward
// it is offered (Continue, the full gauge's claim, a fresh set of keys while boxes stay closed),
// opens closed gift boxes while it holds keys, and takes the comparison's video offers (claiming
// more coins, skipping a failed mission) every other time, saying "No thanks" otherwise. After a
// tap it waits for the page to change before it looks again.

#include "app/bot/Strategy.h"

namespace hs::bot {

class AfterPopUpStrategy final : public Strategy {
 public:
  void Begin() override { framesToWait_ = 0; }
  void Play(BotContext& bot) override;

 private:
  int framesToWait_ = 0;
  int comparisonOffers_ = 0;  // seen so far, to take every other one
};

}  // namespace hs::bot
