#pragma once
// Carving: put the finger on the mold and hold it there; the laser follows the outline by itself
// while the finger stays down. The finger lifts once, part way, and goes down again, as players
// do, which the step has to take in its stride.

#include "app/bot/Strategy.h"

namespace hs::bot {

class CarvingStrategy final : public Strategy {
 public:
  void Begin() override { heldFrames_ = 0; }
  void Play(BotContext& bot) override;

 private:
  int heldFrames_ = 0;
};

}  // namespace hs::bot
