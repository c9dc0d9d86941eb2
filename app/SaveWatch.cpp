/*
 * Checks the save store after each game step and decides whether the run goes on, what the player
 * is told and which exit code it ends with. A lost file outranks an unsaved write, and an unsaved
 * write outranks the news that saving works again. The flags that AfterStep sets keep stderr lines
 * from repeating, and Finish reads them too.
 */
#include "app/SaveWatch.h"

#include <cstdio>

#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"

namespace hs {
namespace {

constexpr int kSavedAgainFrames = 240;

}  // namespace

// True in the one frame where the scene moves on from LevelClearAfter; -1 stands for no scene
// plan. It compares with the previous call, so it must run once per frame.
bool SaveWatch::LevelJustEnded() {
  const GameManager* game = GameManager::Instance();
  const ScenePlan* now = game ? game->nowScenePlan.Get() : nullptr;
  const int scene = now ? static_cast<int>(now->sceneName) : -1;
  const bool ended = lastScene_ == static_cast<int>(SceneName::LevelClearAfter) && scene != lastScene_;
  lastScene_ = scene;
  return ended;
}

bool SaveWatch::AfterStep() {
  KeyValueStore& store = SaveStore::Get();
  (void)store.CheckFile();
  if (const std::optional<LostFile>& lost = store.lostFile()) {
    if (!lostSaid_) std::fprintf(stderr, "hearthsmith: %s\n", lost->message.c_str());
    lostSaid_ = true;
    notice_ = lost->message;
    return false;
  }
  // Asked before the unsaved test so that lastScene_ stays current in frames where every write
  // succeeded.
  const bool levelEnded = LevelJustEnded();
  if (const std::optional<UnsavedWrite>& unsaved = store.unsaved()) {
    // Plays on silently until the level ends; Finish then prints the error and returns 1.
    if (run_ == Run::Headless) return !levelEnded;
    notice_ = "Your progress could not be saved (" + unsaved->error +
              "). The game keeps it and tries again with every save.";
    if (!unsavedSaid_)
      std::fprintf(stderr,
                   "hearthsmith: the save store could not write \"%s\": %s; the game keeps it and "
                   "tries again with every save\n",
                   unsaved->key.c_str(), unsaved->error.c_str());
    unsavedSaid_ = true;
    return true;
  }
  if (store.SavedAgainCount() != savedAgain_) {
    savedAgain_ = store.SavedAgainCount();
    // Good news only follows bad news: a failure that was never announced is not reported as
    // mended.
    if (unsavedSaid_) {
      notice_ = "Your progress is saved again.";
      std::fprintf(stderr, "hearthsmith: every kept value is saved again\n");
      savedAgainFrames_ = kSavedAgainFrames;
      unsavedSaid_ = false;
    }
  }
  // The frame that sets 240 already counts down to 239, and the notice clears when 0 is reached. A
  // new failure returns earlier, so its notice is not wiped by an old countdown.
  if (savedAgainFrames_ > 0 && --savedAgainFrames_ == 0) notice_.clear();
  return true;
}

int SaveWatch::Finish(int code) {
  KeyValueStore& store = SaveStore::Get();
  // One last try for what is kept: the lock or the disk may be free by now.
  if (store.unsaved() && !store.lostFile() && store.Atomically([] {}))
    std::fprintf(stderr, "hearthsmith: every kept value is saved again\n");
  if (const std::optional<LostFile>& lost = store.lostFile()) {
    if (!lostSaid_) std::fprintf(stderr, "hearthsmith: %s\n", lost->message.c_str());
    return run_ == Run::Window && lost->rescued ? code : 1;
  }
  if (const std::optional<UnsavedWrite>& unsaved = store.unsaved()) {
    std::fprintf(stderr,
                 "hearthsmith: the save store could not write \"%s\": %s; the run stops with it unsaved\n",
                 unsaved->key.c_str(), unsaved->error.c_str());
    return 1;
  }
  return code;
}

}  // namespace hs
