#pragma once
// Sorting: on standard stages choose the ore in the list first. Once the pieces lie on the board,
// drag each one that is on the wrong half (or off the board, or on the line) to its half, the
// right ore to the far half and the wrong ore to the near one, spread out along the board; then
// keep the finger off so the step sees a sorted board.

#include "app/bot/ItemListStrategy.h"
#include "app/bot/Strategy.h"
#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace hs {
class Ore;
}

namespace hs::bot {

class SortingStrategy final : public Strategy {
 public:
  void Begin() override;
  void Play(BotContext& bot) override;

 private:
  enum class Phase { Looking, Pressed, Dragging, Settling };
  void StartDrag(BotContext& bot);

  ItemListStrategy ores_{ItemType::Ore};
  Phase phase_ = Phase::Looking;
  int phaseFrames_ = 0;
  int dragsDone_ = 0;
  Ref<Ore> dragged_;
  Vector3 target_{0.f};
};

}  // namespace hs::bot
