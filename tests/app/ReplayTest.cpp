// A recorded play replays in a second process to the same debug log and the same end state, from
// the store it was recorded with and without touching the player's save; a replay that is newer
// or damaged is refused, naming file and line, with a non-zero exit.

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/HearthsmithRun.h"

namespace hs {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::ProcessTempDir("hearthsmith-replay");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Data(const char* name) const { return " --data-dir " + (dir / name).string(); }

  std::filesystem::path dir;
};

// Every line but the run's own end line, which says how the run was driven.
std::string GameLog(const std::string& output) {
  std::istringstream in(output);
  std::string line, log;
  while (std::getline(in, line))
    if (line.rfind("autoplay:", 0) != 0 && line.rfind("hearthsmith:", 0) != 0) log += line + "\n";
  return log;
}

TEST_F(ReplayTest, RecordedPlayReplaysToTheSameLogAndState) {
  // A player with coins and an owned handle: the replay must start from the same store.
  ASSERT_EQ(testing::Hearthsmith("save set 6Coin_LOCAL 250 --type int" + Data("player")).exitCode, 0);
  ASSERT_EQ(testing::Hearthsmith("save set 6_BladeHandle_1_IsOwned 1 --type int" + Data("player")).exitCode,
            0);

  // The bot plays one level through the pointer; the recording keeps its input frame by frame.
  const std::filesystem::path replay = dir / "play.replay";
  const testing::CommandRun recorded = testing::Hearthsmith(
      "--headless --autoplay --levels 1 --fixed-dt 0.02 --seed 7 --log-level debug --record " +
      replay.string() + Data("player"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string file = ReadFile(replay);
  EXPECT_NE(file.find("store int 6Coin_LOCAL 250\n"), std::string::npos) << file.substr(0, 400);
  EXPECT_NE(file.find("\nend "), std::string::npos);

  const testing::CommandRun replayed =
      testing::Hearthsmith("--headless --log-level debug --replay " + replay.string() + Data("other"));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(GameLog(recorded.output), GameLog(replayed.output));
  EXPECT_NE(recorded.output.find("step : InGame"), std::string::npos) << "the bot never started the level";
  EXPECT_NE(replayed.output.find("frames headless, scene"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "other" / "save.sqlite3"))
      << "a replay must not make a save file";
}

// The end line after "frames headless" or "window closed": the scene and the store's digest.
std::string EndState(const std::string& output) {
  const size_t at = output.rfind(", scene ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST_F(ReplayTest, HeadlessPlayReplaysInAWindowToTheSameState) {
  const std::filesystem::path replay = dir / "play.replay";
  const testing::CommandRun recorded = testing::Hearthsmith(
      "--headless --frames 150 --fixed-dt 0.02 --seed 3 --record " + replay.string() + Data("player"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // software GL, no display and no sound card
  const testing::CommandRun windowed = testing::HearthsmithDrawing("--replay " + replay.string() + Data("other"));
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
  EXPECT_NE(windowed.output.find("window closed"), std::string::npos) << windowed.output;
  EXPECT_FALSE(EndState(recorded.output).empty());
  EXPECT_EQ(EndState(recorded.output), EndState(windowed.output));
}

TEST_F(ReplayTest, DamagedOrNewerReplaysAreRefused) {
  const std::filesystem::path good = dir / "good.replay";
  ASSERT_EQ(testing::Hearthsmith("--headless --frames 5 --record " + good.string() + Data("d")).exitCode, 0);
  const std::string text = ReadFile(good);
  ASSERT_EQ(testing::Hearthsmith("--headless --replay " + good.string() + Data("d")).exitCode, 0);

  struct Case {
    const char* name;
    std::string content;
    std::string expected;  // in the error, after "<file>:"
  };
  const size_t endLine = text.find("end 5");
  const size_t thirdFrame = text.find("\n3 ");
  ASSERT_NE(endLine, std::string::npos);
  ASSERT_NE(thirdFrame, std::string::npos);
  std::string badFrameTime = text;
  badFrameTime.replace(badFrameTime.find("\n2 ") + 3, 1, "x");
  const Case cases[] = {
      {"newer version", "hearthsmith-replay 2\n" + text.substr(text.find('\n') + 1),
       "1: a replay of format version 2, newer than this game reads (1)"},
      {"cut short", text.substr(0, endLine), "ends without its end line"},
      {"cut inside a frame", text.substr(0, thirdFrame + 2), "expected FRAME SECONDS"},
      {"garbage among the frames",
       text.substr(0, thirdFrame + 1) + "\x01\x02 garbage\n" + text.substr(thirdFrame + 1),
       "only frame lines and the end line may follow the first frame (\"\\u0001\\u0002 garbage\")"},
      {"garbage in the header",
       "hearthsmith-replay 1\nseed 1\nsalt and pepper\n" + text.substr(text.find("\n1 ") + 1),
       "3: unknown line"},
      {"frame missing", text.substr(0, thirdFrame + 1) + text.substr(text.find("\n4 ") + 1),
       "expected frame 3"},
      {"end miscounts", text.substr(0, endLine) + "end 9\n", "the end line must count the 5 frames"},
      {"bad frame time", badFrameTime, "expected FRAME SECONDS"},
      {"unknown event", text.substr(0, endLine - 1) + " wiggle 3 4\nend 5\n", "unknown event \"wiggle\""},
      {"not a replay", "1 tap 200 300\n", "1: not a hearthsmith replay"},
      {"empty", "", "1: not a hearthsmith replay"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = dir / "bad.replay";
    WriteFile(file, c.content);
    const testing::CommandRun run = testing::Hearthsmith("--headless --replay " + file.string() + Data("d"));
    EXPECT_EQ(run.exitCode, 2) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(file.string() + ":"), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_EQ(run.output.find("frames headless"), std::string::npos) << c.name << ": it must not play";
  }
}

}  // namespace
}  // namespace hs
