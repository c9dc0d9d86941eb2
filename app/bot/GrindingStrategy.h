#pragma once
// Grinding: put the finger down on the bench near the blade and keep it down, sweeping up and down
// the blade's length while weaving across its width, until the step ends. The grinder follows the
// drag from where it was when the finger touched down, so the sweep is measured from there to span
// the blade from tip to heel. Lumps the sweep leaves are then chased one by one.

#include "app/bot/Strategy.h"
#include "game/model/BladeDirtyObject.h"

namespace hs::bot {

class GrindingStrategy final : public Strategy {
 public:
  void Begin() override {
    sweepFrames_ = 0;
    chased_ = {};
  }
  void Play(BotContext& bot) override;

 private:
  Vector2 anchor_{0.f};
  float alongCentre_ = 0.f;  // pixels of finger travel up the screen
  float alongReach_ = 0.f;   // each way
  int sweepFrames_ = 0;
  Ref<BladeDirtyObject> chased_;  // the lump being chased
};

}  // namespace hs::bot
