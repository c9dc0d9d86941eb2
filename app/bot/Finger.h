#pragma once
// The bot's one finger: it presses, holds, moves and lifts through the scripted pointer source,
// exactly as a player's touch reaches the game. Each call schedules the event for the frame about
// to be stepped (SetFrame), so what the bot decides after seeing frame n happens in frame n + 1.
//
//   finger.SetFrame(scene.time().frameCount + 1);
//   finger.Tap(acceptCentre);        // pressed in this frame, lifted in the next
//   finger.Press(moldCentre);        // held until Release()

#include <cstdint>

#include "engine/core/Input.h"

namespace hs::bot {

class Finger {
 public:
  explicit Finger(ScriptedInput& script) : script_(script) {}

  // The frame the next events are for; a tap begun in the previous frame lifts here.
  void SetFrame(uint64_t frame);
  void Tap(Vector2 at);
  void Press(Vector2 at);  // already down: slides there instead
  void MoveTo(Vector2 to);
  void Release();

  bool isDown() const { return down_; }
  // A tap still waiting to lift: the finger takes no new gesture until it has.
  bool isTapping() const { return liftNextFrame_; }
  Vector2 position() const { return position_; }

 private:
  ScriptedInput& script_;
  uint64_t frame_ = 1;
  bool down_ = false;
  bool liftNextFrame_ = false;
  Vector2 position_{0.f};
};

}  // namespace hs::bot
