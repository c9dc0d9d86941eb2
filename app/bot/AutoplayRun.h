#pragma once
// The bot's run in the binary: its level lines on stdout, its errors on stderr, and the exit code
// the run ends with. Headless and windowed runners call Frame before every scene step. The steps a
// gesture file names are played from it, each one's time reported as it ends.
//
//   AutoplayRun run(script, options, gestures);
//   while (run.Frame(scene)) scene.Step(dt);
//   return run.Finish();

#include "app/Options.h"
#include "app/bot/Autoplay.h"
#include "app/bot/GestureScript.h"

namespace hs::bot {

// The --gestures file's steps, none without the option; its error names the file and line.
Result<GestureScript> LoadGestures(const Options& options);

class AutoplayRun {
 public:
  AutoplayRun(ScriptedInput& script, const Options& options, const GestureScript& gestures = {});

  // Lets the bot think before the next step; false once the run is over (levels done, stuck, or
  // the frame limit reached).
  bool Frame(const Scene& scene);
  // 0 when it played what was asked; 3 when it got stuck or stopped before its levels were done.
  int Finish() const;

 private:
  Autoplay autoplay_;
  std::optional<int> levels_;
  std::optional<int> frameLimit_;
  int frames_ = 0;
};

}  // namespace hs::bot
