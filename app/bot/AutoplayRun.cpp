/*
 * Drives the bot for a console run: the constructor routes its lines to stdout and stderr, Frame
 * lets it think and counts the frames it allows, and Finish turns status and level count into an
 * exit code.
 */
#include "app/bot/AutoplayRun.h"

#include <cstdio>

namespace hs::bot {

AutoplayRun::AutoplayRun(ScriptedInput& script, const Options& options)
    : autoplay_(script, DefaultStrategies(), {.levels = options.levels}),
      levels_(options.levels),
      frameLimit_(options.frames) {
  autoplay_.report = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  autoplay_.error = [](const std::string& line) { std::fprintf(stderr, "hearthsmith: %s\n", line.c_str()); };
}

bool AutoplayRun::Frame(const Scene& scene) {
  // Tested before the bot thinks, so a limit of 2 lets two calls through and the third returns
  // false.
  if (frameLimit_ && frames_ >= *frameLimit_) return false;
  autoplay_.Think(scene);
  if (autoplay_.status() != Autoplay::Status::Playing) return false;
  ++frames_;
  return true;
}

int AutoplayRun::Finish() const {
  if (autoplay_.status() == Autoplay::Status::Stuck) return 3;
  // With no level count requested, running into the frame limit still ends with 0.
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
