/*
 * Lets processes that write one store take turns through a lock file beside it. While SQLite finds
 * the database locked it calls OnBusy, which holds a shared flock as a sign of waiting; after a
 * commit LetWaitersIn probes for the exclusive flock, which it cannot get while another process
 * shows that sign.
 */
#include "engine/store/WriteTurns.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "engine/store/KeyValueStore.h"

namespace hs {

WriteTurns::WriteTurns(const std::filesystem::path& file, sqlite3* db) {
  fd_ = open((file.string() + "-wait").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  sqlite3_busy_handler(db, &WriteTurns::OnBusy, this);
}

WriteTurns::~WriteTurns() {
  if (fd_ >= 0) close(fd_);
}

int WriteTurns::OnBusy(void* self, int tries) {
  auto* turns = static_cast<WriteTurns*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) {
    // SQLite counts tries from 0 for each wait, so this starts a fresh deadline; returning 0 once
    // it has passed ends the wait.
    turns->deadline_ = now + kBusyTimeout;
    if (turns->fd_ >= 0 && !turns->waiting_) turns->waiting_ = flock(turns->fd_, LOCK_SH | LOCK_NB) == 0;
  }
  if (now >= turns->deadline_) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

void WriteTurns::StopWaiting() {
  if (!waiting_) return;
  flock(fd_, LOCK_UN);
  waiting_ = false;
}

void WriteTurns::LetWaitersIn() {
  StopWaiting();
  if (fd_ < 0) return;
  // The exclusive lock is free once no process says it waits.
  const auto end = std::chrono::steady_clock::now() + kHandOver;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() >= end) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Released at once, since holding it would make a waiter's non-blocking shared flock fail.
  flock(fd_, LOCK_UN);
}

}  // namespace hs
