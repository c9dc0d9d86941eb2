// Two separate runs of the game with the same seed and fixed frame time, played by the bot through
// its finger, write the same output line for line: the debug log and the bot's level lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <sstream>
#include <string>

#include "tests/app/HearthsmithRun.h"

namespace hs {
namespace {

class DeterminismTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::ProcessTempDir("hearthsmith-determinism");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::future<testing::CommandRun> Run(const char* dataDir) {
    const std::string args =
        "--headless --autoplay --levels 2 --fixed-dt 0.02 --seed 7 --log-level debug --data-dir " +
        (dir / dataDir).string();
    return std::async(std::launch::async, [args] { return testing::Hearthsmith(args); });
  }

  std::filesystem::path dir;
};

TEST_F(DeterminismTest, SameSeedGivesTheSameRun) {
  std::future<testing::CommandRun> first = Run("a");
  std::future<testing::CommandRun> second = Run("b");
  const testing::CommandRun a = first.get();
  const testing::CommandRun b = second.get();
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  EXPECT_EQ(a.output, b.output);

  // The bot's finger played both levels: each was carved and counted.
  int levels = 0, carved = 0;
  std::istringstream lines(a.output);
  for (std::string line; std::getline(lines, line);) {
    levels += line.rfind("autoplay: level ", 0) == 0;
    carved += line.find("carving: the outline is cut") != std::string::npos;
  }
  EXPECT_EQ(levels, 2) << a.output;
  EXPECT_EQ(carved, 2) << a.output;
  EXPECT_NE(a.output.find("hearthsmith: autoplay completed 2 levels"), std::string::npos);
}

}  // namespace
}  // namespace hs
