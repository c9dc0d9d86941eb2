#pragma once
// LevelClearAfter: the after-level pop-ups, played as a player does. The bot takes every reward
// it is offered (Continue, the full gauge's claim, a fresh set of keys while boxes stay closed),
// opens closed gift boxes while it holds keys, and takes each of the comparison's video offers
// (claiming more coins, skipping a failed mission) every other time it comes up, the first time
// included, saying "No thanks" otherwise. It taps a
// button once it has been in reach for a moment of reading, and after a tap it waits for the page
// to change before it looks again.

#include <optional>

#include "app/bot/Strategy.h"

namespace hs::bot {

class AfterPopUpStrategy final : public Strategy {
 public:
  void Begin() override {
    framesToWait_ = 0;
    readingSeconds_ = 0.f;
    takeComparisonVideo_.reset();
  }
  void Play(BotContext& bot) override;

 private:
  int framesToWait_ = 0;
  float readingSeconds_ = 0.f;    // the button about to be tapped has been in reach this long
  int comparisonOffers_[2] = {};  // of each page (success, failure) seen so far, to take every other one
  // Decided once when the comparison's offer comes up, kept until its page is gone.
  std::optional<bool> takeComparisonVideo_;
};

}  // namespace hs::bot
