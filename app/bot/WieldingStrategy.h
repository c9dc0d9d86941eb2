#pragma once
// Wielding and the piñata: slash to and fro through what stands in front of the sword. The bot
// looks at the sword's tip and at its target (the standing dummy, the hanging piñata) through the
// main camera and swipes so the tip crosses the target: across, steering up or down towards the
// target's height, and on until the tip is well past it, then back the other way. The blade turns
// with the swipe, so each way learns from its last crossing how far to aim above or below. A
// target still sliding in is waited for. Where the finger runs out of screen before the tip gets
// past, it lifts and comes down at the other edge to carry on, as a player's does.

#include <optional>

#include "app/bot/Strategy.h"
#include "engine/math/MathTypes.h"

namespace hs::bot {

class WieldingStrategy final : public Strategy {
 public:
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  // Starts a swipe at the tip's height on the side it is on; false while there is nothing to hit.
  bool StartSwipe(BotContext& bot);

  float direction_ = 1.f;              // +1 rightwards on the screen
  int swipes_ = 0;                     // each aims a little higher or lower, so a refused cut is not repeated
  bool carryOn_ = false;               // the last touch ran out of screen before the tip got past
  std::optional<Vector3> lastTarget_;  // where the target stood a frame ago, to see it still
  std::optional<float> lastSide_;      // the tip's offset from the target along x a frame ago
  float lean_[2] = {0.f, 0.f};         // extra aim height, world units, leftwards and rightwards
};

}  // namespace hs::bot
