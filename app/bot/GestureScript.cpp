/*
 * Reads a gesture file into one list of lines per step. Each line is split into words, checked
 * field by field and appended to its step's list; the first mistake ends the load with an error
 * naming the file and line, so a caller gets a whole script or none.
 */
#include "app/bot/GestureScript.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/EnumNames.h"

namespace hs::bot {
namespace {

std::optional<GestureLine::Action> ParseAction(const std::string& word) {
  if (word == "press") return GestureLine::Action::Press;
  if (word == "move") return GestureLine::Action::Move;
  if (word == "release") return GestureLine::Action::Release;
  return std::nullopt;
}

// Both ends count, and NaN fails both comparisons.
bool IsFraction(float v) { return v >= 0.f && v <= 1.f; }

}  // namespace

Result<GestureScript> LoadGestureScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  // On some platforms a directory opens as a stream and just fails to read, which would end in the
  // misleading complaint that no step is named.
  if (!in || std::filesystem::is_directory(file))
    return Error{file.string() + ": cannot read the gesture file"};
  GestureScript script;
  std::string line;
  // Blank and comment lines are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    std::istringstream words(line);
    std::string stepWord, actionWord, rest;
    if (!(words >> stepWord) || stepWord[0] == '#') continue;
    GestureLine gesture;
    // All five fields are required, even the point of a release, and any further word makes the
    // line wrong.
    if (!(words >> gesture.seconds >> actionWord >> gesture.at.x >> gesture.at.y) || (words >> rest))
      return Error{where + "expected STEP SECONDS press|move|release X Y, got \"" + line.substr(0, 80) +
                   "\""};
    const std::optional<StepName> step = ParseEnum<StepName>(stepWord);
    if (!step) return Error{where + "unknown step \"" + stepWord.substr(0, 40) + "\""};
    const std::optional<GestureLine::Action> action = ParseAction(actionWord);
    if (!action)
      return Error{where + "unknown action \"" + actionWord.substr(0, 40) + "\" (press, move or release)"};
    gesture.action = *action;
    if (!(gesture.seconds >= 0.f)) return Error{where + "the time must be 0 or more seconds"};
    if (!IsFraction(gesture.at.x) || !IsFraction(gesture.at.y))
      return Error{where + "x and y are fractions of the window, from 0 to 1"};
    std::vector<GestureLine>& lines = script[*step];
    // Lines of different steps may be mixed, since only the same step's last time is compared.
    // Equal times pass: 0.4 after 0.4 is fine, 0.3 after 0.4 is not. GestureStrategy relies on
    // this order, as it walks the list forwards once per round.
    if (!lines.empty() && gesture.seconds < lines.back().seconds)
      return Error{where + "the time goes back: " + stepWord + "'s lines must be in time order"};
    lines.push_back(gesture);
  }
  if (script.empty()) return Error{file.string() + ": the gesture file names no step"};
  return script;
}

}  // namespace hs::bot
