// A writer killed with SIGKILL loses nothing it had been told was written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace hs {
namespace {

using testing::TempDirTest;

// Child: writes key i = i * 7 forever, reporting each i on the pipe only after Set returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
  if (!opened) _exit(2);
  for (int i = 0;; ++i) {
    std::string key = "k" + std::to_string(i);
    if (!(*opened)->SetInt(key, i * 7).ok()) _exit(3);
    if (!(*opened)->SetString(key + "_s", key).ok()) _exit(3);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

class DurabilityTest : public TempDirTest {};

TEST_F(DurabilityTest, EveryReturnedWriteSurvivesSigkill) {
  const std::filesystem::path file = dir / "save.sqlite3";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(file, fds[1]);
  }
  close(fds[1]);

  // Let it run for a while, then kill it in the middle of whatever it is doing.
  int last = -1;
  int reported;
  while (last < 60 && read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed on its own";
  ASSERT_GE(last, 60);

  Result<std::unique_ptr<KeyValueStore>> reopened = KeyValueStore::Open(file);
  ASSERT_TRUE(reopened.ok()) << reopened.error();
  for (int i = 0; i <= last; ++i) {
    std::string key = "k" + std::to_string(i);
    ASSERT_EQ((*reopened)->GetInt(key, -1), i * 7) << key;
    ASSERT_EQ((*reopened)->GetString(key + "_s", ""), key);
  }
}

}  // namespace
}  // namespace hs
