// The binary walks StageSelect -> InGame with a built level: a scripted tap on the mission pop-up's
// accept button starts the level, and the debug log shows its step list and every step in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/MissionManager.h"
#include "tests/app/HearthsmithRun.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

// The standard pop-up's accept button on the headless screen (540 x 960) once StageSelect shows.
Vector2 AcceptButtonCentre() {
  Screen::SetSize(540, 960);
  SaveStore::UseInMemory();
  Random::Seed(1);
  Scene scene;
  testing::BuildTestGameScene(scene);
  GameManager* game = GameManager::Instance();
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  const Transform* card = popUp ? popUp->missionPopUp->transform()->Find("Card") : nullptr;
  const Transform* accept = card ? card->Find("Accept") : nullptr;
  return accept ? accept->gameObject()->GetComponent<RectTransform>()->screenRect().center() : Vector2(-1.f);
}

TEST(StageWalkTest, AcceptedMissionPlaysTheSlotsStepsInOrder) {
  const Vector2 accept = AcceptButtonCentre();
  ASSERT_GT(accept.x, 0.f);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hearthsmith-stage-walk";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "taps.txt";
  std::ofstream(script) << "150 tap " << accept.x << " " << accept.y << "\n";
  const testing::CommandRun run =
      testing::Hearthsmith("--headless --frames 600 --fixed-dt 0.02 --log-level debug --input-script " +
                           script.string() + " --data-dir " + (dir / "data").string());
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
