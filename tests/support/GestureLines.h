#pragma once
// Plain gesture lists for the step tests, in the format of the bot's gesture files:
//   <StepName> <seconds from the step's start> press|move|release <x> <y>
// with x and y as fractions of the window (0,0 top left). A test reads the lines of one step and
// lays them into the scripted input, repeated from the first line until the horizon, so that a
// fixed sweep that knows nothing of the game plays the step.
//
//   const auto lines = testing::ReadGestureLines(HS_SOURCE_DIR "/tests/app/gestures/pouring.gestures",
//   "Pouring"); testing::ScheduleGestures(script, nextFrame(), lines, 60.f, kDt);

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Screen.h"

namespace hs::testing {

struct GestureLine {
  float seconds = 0.f;
  std::string action;  // press, move or release
  float x = 0.f, y = 0.f;
};

// The lines of `step` in the file, in order; empty when the file cannot be read.
inline std::vector<GestureLine> ReadGestureLines(const std::string& path, const std::string& step) {
  std::vector<GestureLine> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string name;
    GestureLine line;
    if (!(words >> name) || name[0] == '#' || name != step) continue;
    if (words >> line.seconds >> line.action >> line.x >> line.y) lines.push_back(line);
  }
  return lines;
}

// The file next to the sources, as the tests find them.
inline std::string GestureFile(const char* name) {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tests/app/gestures/" + name;
}

// The lines laid into `script` from `startFrame`, the list repeated until `horizonSeconds`.
inline void ScheduleGestures(ScriptedInput& script, uint64_t startFrame,
                             const std::vector<GestureLine>& lines, float horizonSeconds, float dt) {
  if (lines.empty()) return;
  const float period = lines.back().seconds + dt;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (float base = 0.f; base < horizonSeconds; base += period)
    for (const GestureLine& line : lines) {
      const uint64_t frame = startFrame + static_cast<uint64_t>(std::lround((base + line.seconds) / dt));
      const Vector2 at(line.x * w, (1.f - line.y) * h);  // the pointer's y runs up from the bottom
      if (line.action == "press")
        script.Press(frame, at);
      else if (line.action == "move")
        script.Move(frame, at);
      else if (line.action == "release")
        script.Release(frame, at);
    }
}

}  // namespace hs::testing
