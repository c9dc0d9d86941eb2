// Two processes that write the one store without pause (the game and a support script, two
// scripts) take turns: neither is starved past its wait for the lock.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace hs {
namespace {

using testing::StoreFileTest;

constexpr auto kWriting = std::chrono::seconds(4);  // twice the lock wait: room to starve

// Child: commits groups of its own keys until the time is up; exits 1 on the first failure.
[[noreturn]] void WriteWithoutPause(const std::filesystem::path& file, int index) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
  if (!opened) _exit(2);
  KeyValueStore& store = **opened;
  const auto end = std::chrono::steady_clock::now() + kWriting;
  for (int round = 1; std::chrono::steady_clock::now() < end; ++round) {
    Result<void> done = store.Atomically([&] {
      for (int k = 0; k < 20; ++k) (void)store.SetInt(Log::Concat("p", index, "k", k), round);
    });
    if (!done) {
      std::fprintf(stderr, "writer %d, round %d: %s\n", index, round, done.error().c_str());
      _exit(1);
    }
  }
  _exit(0);
}

TEST_F(StoreFileTest, TwoContinuousWritersBothGetThrough) {
  OpenStore();
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) WriteWithoutPause(file(), i);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer was starved";
  }
  auto store = OpenStore();
  EXPECT_GT(store->GetInt("p0k0", 0), 0);
  EXPECT_GT(store->GetInt("p1k0", 0), 0);
}

}  // namespace
}  // namespace hs
