// Writes grouped with Atomically reach the file together or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"
#include "tests/engine/store/StoreTestTools.h"

namespace hs {
namespace {

using testing::HeldLock;
using testing::StoreFileTest;

using TransactionTest = StoreFileTest;

// SQLite stores NaN as NULL, which the table refuses: a write that fails on any store.
constexpr float kUnstorable = std::numeric_limits<float>::quiet_NaN();

TEST_F(TransactionTest, GroupedWritesAreReadInsideAndKeptTogether) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 300).ok());
  Result<void> done = store->Atomically([&] {
    ASSERT_TRUE(store->SetInt("6Coin_LOCAL", store->GetInt("6Coin_LOCAL", 0) + 100).ok());
    EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 400);
    Result<void> inner =
        store->Atomically([&] { ASSERT_TRUE(store->SetInt("6StagePlayCount_LOCAL", 1).ok()); });
    EXPECT_TRUE(inner.ok()) << inner.error();
  });
  ASSERT_TRUE(done.ok()) << done.error();
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("6Coin_LOCAL", 0), 400);
  EXPECT_EQ(reopened->GetInt("6StagePlayCount_LOCAL", 0), 1);
  EXPECT_EQ(reopened->FailedWriteCount(), 0u);
}

// One failed write undoes the group's others, the nested group's included, and is reported.
TEST_F(TransactionTest, AFailedWriteInsideKeepsNoneOfTheGroup) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 300).ok());
  Result<void> done = store->Atomically([&] {
    EXPECT_TRUE(store->SetInt("6Coin_LOCAL", 400).ok());
    EXPECT_TRUE(store->Atomically([&] { EXPECT_TRUE(store->SetInt("6StagePlayCount_LOCAL", 1).ok()); }).ok());
    EXPECT_FALSE(store->SetFloat("6AfterPopUp_GaugeGet_Perone_Local", kUnstorable).ok());
  });
  ASSERT_FALSE(done.ok());
  EXPECT_NE(done.error().find("rolled back"), std::string::npos) << done.error();
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 300);
  EXPECT_FALSE(store->HasKey("6StagePlayCount_LOCAL"));
  EXPECT_EQ(store->FailedWriteCount(), 2u);  // the write, and the group it undid
  // The store goes on working after the rollback.
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 301).ok());
  EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 301);
}

// Another process holding the write lock: the group waits, then fails; the game's writes inside
// still run and their values are kept together, to be committed as one with the next write.
TEST_F(TransactionTest, AGroupWhileAnotherProcessWritesIsKeptWhole) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 30).ok());
  int readInside = 0;
  {
    HeldLock lock(file(), HeldLock::Write);
    Result<void> done = store->Atomically([&] {
      (void)store->SetInt("6Coin_LOCAL", 40);
      (void)store->SetInt("6StagePlayCount_LOCAL", 2);
      readInside = store->GetInt("6StagePlayCount_LOCAL", 0);
    });
    ASSERT_FALSE(done.ok());
    EXPECT_NE(done.error().find("database is locked"), std::string::npos) << done.error();
  }
  EXPECT_EQ(readInside, 2);
  EXPECT_EQ(store->FailedWriteCount(), 1u);
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 40);
  EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 30);
  ASSERT_TRUE(store->SetInt("1_Sound", 0).ok());
  auto reread = OpenStore();
  EXPECT_EQ(reread->GetInt("6Coin_LOCAL", 0), 40);
  EXPECT_EQ(reread->GetInt("6StagePlayCount_LOCAL", 0), 2);
}

// Child: sets every key of a wide group to the same round number, forever.
[[noreturn]] void WriteGroupsUntilKilled(const std::filesystem::path& file, int keys, int reportFd) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
  if (!opened) _exit(2);
  KeyValueStore& store = **opened;
  for (int round = 1;; ++round) {
    bool ok = true;
    Result<void> done = store.Atomically([&] {
      for (int k = 0; k < keys; ++k) ok = store.SetInt("k" + std::to_string(k), round).ok() && ok;
    });
    if (!ok || !done.ok()) _exit(3);
    if (write(reportFd, &round, sizeof round) != sizeof round) _exit(4);
  }
}

TEST_F(TransactionTest, SigkillInTheMiddleOfAGroupKeepsAllOrNone) {
  constexpr int kKeys = 200;  // wide enough that most kills land inside a group
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteGroupsUntilKilled(file(), kKeys, fds[1]);
  }
  close(fds[1]);
  int last = 0;
  int reported;
  while (last < 5 && read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed on its own";

  auto store = OpenStore();
  const int round = store->GetInt("k0", -1);
  // The last reported group is kept; the one under way when the kill came may be too.
  EXPECT_TRUE(round == last || round == last + 1) << "round " << round << ", last reported " << last;
  for (int k = 1; k < kKeys; ++k)
    ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), round) << "key k" << k;
}

}  // namespace
}  // namespace hs
