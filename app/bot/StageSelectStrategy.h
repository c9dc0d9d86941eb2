#pragma once
// StageSelect: accept the mission on the pop-up that shows, by tapping its Accept button once it
// can be reached (after the fade and the pop-up's entrance), again a little later if a tap was
// swallowed.

#include "app/bot/Strategy.h"

namespace hs::bot {

class StageSelectStrategy final : public Strategy {
 public:
  void Begin() override { framesToWait_ = 0; }
  void Play(BotContext& bot) override;

 private:
  int framesToWait_ = 0;
};

}  // namespace hs::bot
