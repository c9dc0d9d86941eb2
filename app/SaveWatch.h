#pragma once
// Keeps an eye on the save store around the game's frames, so that no progress is lost without a
// word:
// - a store whose file was deleted, moved or replaced (KeyValueStore::lostFile) stops the run at
//   once, with its message;
// - a write the store could not commit stops a headless or bot run at the end of the level it
//   failed in, with a line naming the key and the error; in a window the game plays on (the store
//   keeps the values and retries them) and Notice() says so, and says again once a write succeeds.
//
//   SaveWatch watch(SaveWatch::Run::Headless);
//   for (...; ...; ...) { scene.Step(dt); if (!watch.AfterStep()) break; }
//   return watch.Finish(code);

#include <string>

namespace hs {

class SaveWatch {
 public:
  enum class Run { Headless, Window };
  explicit SaveWatch(Run run) : run_(run) {}

  // False when the run must stop.
  bool AfterStep();
  // `code` when the save is sound (kept values get one last try first); else the line on stderr
  // and 1 (0 for a window whose lost file was written back, since nothing was lost).
  int Finish(int code);

  // What the player is told now, empty for nothing.
  const std::string& Notice() const { return notice_; }
  bool lost() const { return lostSaid_; }

 private:
  bool LevelJustEnded();

  Run run_;
  std::string notice_;
  bool lostSaid_ = false;
  bool unsavedSaid_ = false;
  int lastScene_ = -1;
  unsigned long long savedAgain_ = 0;
  int savedAgainFrames_ = 0;  // how long "saved again" stays up
};

}  // namespace hs
