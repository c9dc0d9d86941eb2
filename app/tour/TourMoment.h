#pragma once
// What the screen is at, read from the game's own state: the forging step the stage is playing,
// or the pop-up page that shows (the mission pop-up, the after-level panels' pages). Fades and
// empty pages between them are no moment at all.
//
//   MomentLog log;
//   for (int frame = 0; ...; ++frame) { scene.Step(dt); log.Observe(frame, CurrentMoment()); }
//   for (const MomentSpan& span : log.spans()) ...   // first and last frame of each moment

#include <optional>
#include <string>
#include <vector>

#include "game/common/SceneName.h"

namespace hs::tour {

struct Moment {
  SceneName scene = SceneName::Initialize;
  std::string what;  // the step ("Carving") or the pop-up and its page ("GiftBox-SelectGiftBoxBtn")
  bool operator==(const Moment&) const = default;
};

std::optional<Moment> CurrentMoment();

// One uninterrupted stretch of a moment; a page shown again later is a stretch of its own.
struct MomentSpan {
  Moment moment;
  int first = 0;
  int last = 0;
};

class MomentLog {
 public:
  // Frames must come in order, one call each.
  void Observe(int frame, const std::optional<Moment>& moment);
  const std::vector<MomentSpan>& spans() const { return spans_; }

 private:
  std::vector<MomentSpan> spans_;
  std::optional<Moment> previous_;
};

}  // namespace hs::tour
