#pragma once
// A fixed gesture list for some forging steps, read from a text file (--gestures FILE). It knows
// nothing of the game's state: each line names a step, a time from that step's start and what the
// finger does there, at a point given as fractions of the window (0 0 top left, 1 1 bottom right).
//
//   # step    seconds  action   x     y
//   Wielding  0.0      press    0.15  0.5
//   Wielding  0.4      release  0.85  0.5     a straight swipe over 0.4 s
//   Wielding  0.6      release  0.85  0.5     the finger stays up until the list starts over
//
// Each step's lines are in time order; blank lines and lines starting with # are skipped. Anything
// else that does not read as above is an error naming the file and line.

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/MathTypes.h"
#include "game/common/StepName.h"

namespace hs::bot {

struct GestureLine {
  enum class Action { Press, Move, Release };
  float seconds = 0.f;  // from the start of the list's round
  Action action = Action::Press;
  Vector2 at{0.f};  // fractions of the window, from its top left corner
};

using GestureScript = std::map<StepName, std::vector<GestureLine>>;

Result<GestureScript> LoadGestureScript(const std::filesystem::path& file);

}  // namespace hs::bot
