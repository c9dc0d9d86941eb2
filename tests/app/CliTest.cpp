// The hearthsmith binary as a user runs it: options, the headless game, the support commands.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/HearthsmithRun.h"

namespace {

using hs::testing::CliTest;
using hs::testing::CommandRun;
using hs::testing::Hearthsmith;

TEST_F(CliTest, BadOptionsAreRefusedWithTheUsage) {
  const char* bad[] = {"--frames",
                       "--frames -3",
                       "--fixed-dt 0",
                       "--window 12",
                       "--log-level loud",
                       "--nope",
                       "frobnicate",
                       "--levels 2",
                       "--autoplay --levels 0",
                       "--autoplay --input-script taps.txt",
                       "--autoplay --screenshot a.png"};
  for (const char* args : bad) {
    const CommandRun run = WithData(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: hearthsmith"), std::string::npos) << args;
  }
  const CommandRun help = Hearthsmith("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--fixed-dt"), std::string::npos);
}

// A bot that cannot finish its levels in the frames it was given fails the run, naming how far it got.
TEST_F(CliTest, AutoplayShortOfItsLevelsFails) {
  const CommandRun run = WithData("--headless --autoplay --levels 1 --frames 100 --fixed-dt 0.02");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("autoplay stopped after 100 frames with 0 of 1 levels completed"),
            std::string::npos)
      << run.output;
}

TEST_F(CliTest, HeadlessRunWalksToTheMissionAndLogsInDebugOnly) {
  const CommandRun quiet = WithData("--headless --frames 120 --fixed-dt 0.02");
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[debug]"), std::string::npos);
  EXPECT_NE(quiet.output.find("scene StageSelect"), std::string::npos);

  const CommandRun loud = WithData("--headless --frames 120 --fixed-dt 0.02 --log-level debug");
  const size_t initialize = loud.output.find("step : Initialize에 들어왔습니다");
  const size_t main = loud.output.find("step : Main에 들어왔습니다");
  const size_t select = loud.output.find("step : StageSelect에 들어왔습니다");
  ASSERT_NE(initialize, std::string::npos) << loud.output;
  EXPECT_LT(initialize, main);
  EXPECT_LT(main, select);
}

TEST_F(CliTest, HeadlessRunsRepeatWithTheSameSeed) {
  const CommandRun a = WithData("--headless --frames 150 --fixed-dt 0.02 --seed 9 --log-level debug");
  std::filesystem::remove_all(dataDir);
  const CommandRun b = WithData("--headless --frames 150 --fixed-dt 0.02 --seed 9 --log-level debug");
  EXPECT_EQ(a.output, b.output);
}

// A copy of the shipped content with one file replaced; the game must refuse to start on it.
TEST_F(CliTest, BadContentStopsTheGameNamingFileEntryAndField) {
  const std::filesystem::path content = dataDir / "content";
  std::filesystem::create_directories(content);
  std::filesystem::copy(std::filesystem::path(HS_TEST_CONTENT_DIR) / "data", content / "data");
  const std::filesystem::path levels = content / "data" / "levels.json";
  struct Case {
    const char* what;
    const char* text;  // nullptr: a directory in the file's place
    const char* message;
  };
  const Case cases[] = {
      {"bad field", R"({"slots": [{"levelType": "StandardStage"}, {"levelType": "Boss"}]})",
       "levels.json: slots[1]: field \"levelType\": expected one of"},
      {"duplicate key", R"({"slots": [{"levelType": "StandardStage", "levelType": "BonusStage"}]})",
       "levels.json: slots[0]: field \"levelType\": appears twice"},
      {"directory", nullptr, "levels.json: is a directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(levels);
    if (c.text)
      std::ofstream(levels) << c.text;
    else
      std::filesystem::create_directory(levels);
    for (const char* mode : {"--headless --frames 10", "dev coins 5"}) {
      const CommandRun run = WithData(std::string(mode) + " --content-dir " + content.string());
      EXPECT_NE(run.exitCode, 0) << c.what << ", " << mode;
      EXPECT_NE(run.output.find(c.message), std::string::npos)
          << c.what << ", " << mode << ": " << run.output;
    }
  }
}

TEST_F(CliTest, ABadInputScriptIsRefusedByFileAndLine) {
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path script = dataDir / "taps.txt";
  std::ofstream(script) << "# frame action x y\n10 tap 270 178\n20 swipe 1 2\n";
  const CommandRun run = WithData("--headless --frames 5 --input-script " + script.string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find(script.string() + ":3: unknown action \"swipe\""), std::string::npos)
      << run.output;
  std::ofstream(script) << "10 tap 270\n";
  EXPECT_NE(
      WithData("--headless --frames 5 --input-script " + script.string()).output.find(":1: expected FRAME"),
      std::string::npos);
}

TEST_F(CliTest, SaveAndDevCommandsActOnTheDataDirectory) {
  EXPECT_EQ(WithData("save set 6Coin_LOCAL 55 --type int").exitCode, 0);
  EXPECT_NE(WithData("save show").output.find("6Coin_LOCAL\tint\t55"), std::string::npos);
  EXPECT_EQ(WithData("save set 6Coin_LOCAL lots --type int").exitCode, 2);
  EXPECT_EQ(WithData("dev coins 300").exitCode, 0);
  EXPECT_NE(WithData("save show").output.find("6Coin_LOCAL\tint\t300"), std::string::npos);
  EXPECT_EQ(WithData("save reset").exitCode, 0);
  EXPECT_EQ(WithData("save show").output.find("6Coin_LOCAL"), std::string::npos);
}

}  // namespace

// Ten levels played by the bot, each ending with the whole after-level series: every level line
// starts from the coins the one before ended with, and the store after the run holds what the last
// line reports (coins, levels completed, the gauge, owned items, cleared sword sets).
TEST_F(CliTest, TenAutoplayedLevelsLeaveTheStoreAsTheLevelLinesSay) {
  const CommandRun run = WithData("--headless --autoplay --levels 10 --fixed-dt 0.02 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct Level {
    int coinsBefore, coinsAfter, played, gauge, owned, cleared;
  };
  std::vector<Level> levels;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" coins ");
    if (line.rfind("autoplay: level ", 0) != 0 || at == std::string::npos) continue;
    Level l{};
    unsigned long long frames = 0;
    ASSERT_EQ(
        std::sscanf(line.c_str() + at, " coins %d -> %d frames %llu played %d gauge %d%% owned %d cleared %d",
                    &l.coinsBefore, &l.coinsAfter, &frames, &l.played, &l.gauge, &l.owned, &l.cleared),
        7)
        << line;
    levels.push_back(l);
  }
  ASSERT_EQ(levels.size(), 10u) << run.output;
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].coinsBefore, levels[i - 1].coinsAfter) << "level " << i + 1;
    EXPECT_GE(levels[i].played, levels[i - 1].played);
    EXPECT_LE(levels[i].played, levels[i - 1].played + 1);
  }

  const CommandRun save = WithData("save show");
  ASSERT_EQ(save.exitCode, 0) << save.output;
  std::map<std::string, std::string> stored;
  int owned = 0, cleared = 0;
  std::istringstream rows(save.output);
  for (std::string key, type, value; rows >> key >> type >> value;) {
    stored[key] = value;
    if (value == "1" && key.ends_with("_IsOwned")) ++owned;
    if (value == "1" && key.rfind("6_SwordSet_", 0) == 0 && key.ends_with("_IsCleared")) ++cleared;
  }
  const Level& last = levels.back();
  EXPECT_EQ(std::stoi(stored["6Coin_LOCAL"]), last.coinsAfter);
  EXPECT_EQ(std::stoi(stored["6StagePlayCount_LOCAL"]), last.played);
  EXPECT_EQ(static_cast<int>(std::stof(stored["6AfterPopUp_GaugeGet_Perone_Local"]) * 100.f), last.gauge);
  EXPECT_EQ(owned, last.owned);
  EXPECT_EQ(cleared, last.cleared);
}
