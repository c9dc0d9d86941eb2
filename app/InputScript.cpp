/*
 * Reads a text file line by line and queues each pointer action in the ScriptedInput under its
 * frame number. The first bad line ends the reading with an error; the lines before it are already
 * queued by then, so a caller must not play the script after a failure.
 */
#include "app/InputScript.h"

#include <charconv>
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
    // A line of blanks yields no first word and is skipped like an empty one.
    if (!(words >> first) || first[0] == '#') continue;
    uint64_t frame = 0;
    std::string action;
    Vector2 at{0.f};
    std::string rest;
    // from_chars takes no sign, so "-5" is refused instead of wrapping to a frame near 2^64.
    const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
    // The number must fill the whole word, so "12x" is refused, as is frame 0, since frames count
    // from 1. A fifth word makes the last read succeed and the line fail.
    const bool read = ec == std::errc() && end == first.data() + first.size() && frame > 0 &&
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
