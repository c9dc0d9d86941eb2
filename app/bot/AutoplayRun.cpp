/*
 * Wires the bot to the program: gesture lists replace the default strategies of the steps they
 * name, and the bot's callbacks print to stdout and stderr. Frame counts the steps it allows and
 * says when to stop; Finish then turns the bot's status and level count into the exit code.
 */
#include "app/bot/AutoplayRun.h"

#include <cstdio>
#include <set>

#include "app/bot/GestureStrategy.h"

namespace hs::bot {
namespace {

StrategyBook WithGestures(const GestureScript& gestures) {
  StrategyBook book = DefaultStrategies();
  // The strategy gets its own copy of the lines, so the script need not outlive the run.
  for (const auto& [step, lines] : gestures) book.steps[step] = std::make_unique<GestureStrategy>(lines);
  return book;
}

}  // namespace

Result<GestureScript> LoadGestures(const Options& options) {
  // No option is a success with no steps, whereas LoadGestureScript would report an error.
  if (options.gestures.empty()) return GestureScript{};
  return LoadGestureScript(options.gestures);
}

AutoplayRun::AutoplayRun(ScriptedInput& script, const Options& options, const GestureScript& gestures)
    : autoplay_(script, WithGestures(gestures), {.levels = options.levels}),
      levels_(options.levels),
      frameLimit_(options.frames) {
  autoplay_.report = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  autoplay_.error = [](const std::string& line) { std::fprintf(stderr, "hearthsmith: %s\n", line.c_str()); };
  std::set<StepName> played;
  for (const auto& entry : gestures) played.insert(entry.first);
  // The set is captured by copy because the callback outlives this constructor.
  autoplay_.stepEnded = [played](StepName step, float seconds) {
    if (!played.contains(step)) return;
    std::printf("autoplay: step %s played by gestures in %.1f s\n", ToString(step),
                static_cast<double>(seconds));
    std::fflush(stdout);  // in order with the level lines
  };
}

bool AutoplayRun::Frame(const Scene& scene) {
  // Checked before thinking: with a limit of 100, the 101st call returns false and exactly 100
  // steps were allowed.
  if (frameLimit_ && frames_ >= *frameLimit_) return false;
  autoplay_.Think(scene);
  if (autoplay_.status() != Autoplay::Status::Playing) return false;
  ++frames_;
  return true;
}

int AutoplayRun::Finish() const {
  if (autoplay_.status() == Autoplay::Status::Stuck) return 3;
  // Reached with a level target when the frame limit came first, such as 1 of 2 levels; without a
  // target, running out of frames is a success.
  if (levels_ && autoplay_.completedLevels() < *levels_) {
    std::fprintf(stderr, "hearthsmith: autoplay stopped after %d frames with %d of %d levels completed\n",
                 frames_, autoplay_.completedLevels(), *levels_);
    return 3;
  }
  std::printf("hearthsmith: autoplay completed %d levels in %d frames\n", autoplay_.completedLevels(),
              frames_);
  return 0;
}

}  // namespace hs::bot
