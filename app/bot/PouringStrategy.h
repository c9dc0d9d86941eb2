#pragma once
// Pouring: once the bowl hangs over the mold, put the finger down on the table and drag so that
// the tipped bowl sweeps the whole mold, along the blade and back with a sway across it, then pours
// onto the bare spot nearest to it, one after another, until the step ends. The bot reads where the
// mold and the bowl are on the table, as a player sees them, and learns the drag by feel: a finger
// movement moves the bowl proportionally, in the mold's frame.

#include "app/bot/Strategy.h"
#include "engine/math/MathTypes.h"

namespace hs::bot {

class PouringStrategy final : public Strategy {
 public:
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  int waitFrames_ = 0;
  int heldFrames_ = 0;
  Vector2 pressedAt_{0.f};
  Vector3 bowlAtPress_{0.f};
  Vector3 lastLanding_{0.f};  // where the metal was aimed to land last frame
};

}  // namespace hs::bot
