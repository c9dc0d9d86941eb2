/*
 * Queues a script's actions on a ScriptedInput one line at a time; the first bad line ends the
 * load, with the actions before it already queued.
 */
#include "app/InputScript.h"

#include <fstream>
#include <sstream>
#include <string>

namespace hs {

Result<void> LoadInputScript(const std::filesystem::path& file, ScriptedInput& script) {
  std::ifstream in(file);
  if (!in || std::filesystem::is_directory(file))
    return Error{file.string() + ": cannot read the input script"};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string first;
    // Extraction skips leading blanks, so an indented # still starts a comment.
    if (!(words >> first) || first[0] == '#') continue;
    uint64_t frame = 0;
    std::string action;
    Vector2 at{0.f};
    std::string rest;
    std::istringstream frameText(first);
    // The frame has its own stream so that eof() can refuse leftovers: "12" is used up, "12;" is
    // not. A fifth word on the line also fails it.
    const bool read = (frameText >> frame) && frameText.eof() && frame > 0 &&
                      (words >> action >> at.x >> at.y) && !(words >> rest);
    if (!read)
      return Error{file.string() + ":" + std::to_string(number) +
                   ": expected FRAME press|move|release|tap X Y, got \"" + line.substr(0, 80) + "\""};
    if (action == "tap")
      script.Tap(frame, at);
    else if (action == "press")
      script.Press(frame, at);
    else if (action == "move")
      script.Move(frame, at);
    else if (action == "release")
      script.Release(frame, at);
    else
      return Error{file.string() + ":" + std::to_string(number) + ": unknown action \"" +
                   action.substr(0, 40) + "\" (press, move, release or tap)"};
  }
  return {};
}

}  // namespace hs
