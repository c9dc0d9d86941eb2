// The binary walks StageSelect -> InGame with a built level: the bot's tap on the mission pop-up's
// accept button starts the level, and the debug log shows its step list and every step in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/HearthsmithRun.h"

namespace hs {
namespace {

TEST(StageWalkTest, AcceptedMissionPlaysTheSlotsStepsInOrder) {
  const std::filesystem::path dir = testing::ProcessTempDir("hearthsmith-stage-walk");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const testing::CommandRun run =
      testing::Hearthsmith("--headless --autoplay --levels 1 --fixed-dt 0.02 --log-level debug --data-dir " +
                           (dir / "data").string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string& log = run.output;
  const size_t built = log.find(
      "stage: level at slot 0 (StandardStage) plays SwordSelect, Carving, Melting, Pouring, HandleMaking, "
      "BladeCoating, Wielding");
  const size_t inGame = log.find("step : InGame에 들어왔습니다");
  ASSERT_NE(built, std::string::npos) << log;
  ASSERT_NE(inGame, std::string::npos) << log;
  EXPECT_LT(log.find("step : StageSelect에 들어왔습니다"), built);
  EXPECT_LT(built, inGame);
  size_t at = inGame;
  for (const char* step :
       {"SwordSelect", "Carving", "Melting", "Pouring", "HandleMaking", "BladeCoating", "Wielding"}) {
    const std::string prefix = std::string("stage: step ") + step;
    const size_t begins = log.find(prefix + " begins", at);
    const size_t ends = log.find(prefix + " ends", at);
    ASSERT_NE(begins, std::string::npos) << step;
    EXPECT_LT(begins, ends) << step;
    at = ends;
  }
  EXPECT_NE(log.find("step : LevelClear에 들어왔습니다", at), std::string::npos);
}

}  // namespace
}  // namespace hs
