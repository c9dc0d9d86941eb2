#pragma once
// Turns between processes writing one store. SQLite's own wait for a lock polls with growing sleeps,
// so a process that commits without pause takes the lock again before a waiting one wakes, and the
// waiter fails after its busy timeout. Here a waiter polls every millisecond and says it waits (a
// shared flock on "<file>-wait"); a writer that has just committed lets it in first, for up to
// kHandOver. Used by KeyValueStore alone.

#include <chrono>
#include <filesystem>
#include <memory>

struct sqlite3;

namespace hs {

class WriteTurns {
 public:
  static constexpr std::chrono::milliseconds kHandOver{50};

  // Installs the waiting on `db` in place of its busy timeout.
  WriteTurns(const std::filesystem::path& file, sqlite3* db);
  ~WriteTurns();
  WriteTurns(const WriteTurns&) = delete;
  WriteTurns& operator=(const WriteTurns&) = delete;

  // After a statement that may have waited: this process no longer waits.
  void StopWaiting();
  // After a commit: a process that waits gets the lock before this one writes again.
  void LetWaitersIn();

 private:
  static int OnBusy(void* self, int tries);

  int fd_ = -1;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace hs
