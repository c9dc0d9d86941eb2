// Two separate runs of the game with the same seed, fixed frame time and pointer input write the
// same debug log, line for line. The input taps the mission pop-up's real buttons at their screen
// rectangles, as a player's finger would, read from the game scene the binary builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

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

struct MissionButtons {
  Vector2 accept;
  Vector2 deny;
};

// The buttons' centres on the headless screen (540 x 960), once StageSelect shows the pop-up.
MissionButtons FindMissionButtons() {
  Screen::SetSize(540, 960);
  SaveStore::UseInMemory();
  Random::Seed(1);
  Scene scene;
  testing::BuildTestGameScene(scene);
  GameManager* game = GameManager::Instance();
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  const Transform* card = popUp ? popUp->missionPopUp->transform()->Find("Card") : nullptr;
  if (!card) return {};
  auto centre = [&](const char* name) {
    const Transform* button = card->Find(name);
    return button ? button->gameObject()->GetComponent<RectTransform>()->screenRect().center()
                  : Vector2(-1.f);
  };
  return {centre("Accept"), centre("No Thanks")};
}

class DeterminismTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Per process: other checkouts on the machine run this test at the same time.
    dir = std::filesystem::temp_directory_path() / ("hearthsmith-determinism-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Taps No Thanks every 20 frames up to frame 300, Accept every 40 frames after it; taps that land
  // while no pop-up shows hit nothing. Denying first keeps the check independent of how long a
  // level plays (its steps wait for the player's gestures, which this script does not make).
  std::filesystem::path WriteScript(const MissionButtons& buttons) {
    const std::filesystem::path file = dir / "taps.txt";
    std::ofstream out(file);
    for (int frame = 20; frame <= kFrames; frame += 20) {
      const bool deny = frame < 300;
      if (!deny && frame % 40 != 0) continue;
      const Vector2 at = deny ? buttons.deny : buttons.accept;
      out << frame << " tap " << at.x << " " << at.y << "\n";
    }
    return file;
  }

  std::future<testing::CommandRun> Run(const std::filesystem::path& script, const char* dataDir) {
    const std::string args = "--headless --frames " + std::to_string(kFrames) +
                             " --fixed-dt 0.02 --seed 7 --log-level debug --input-script " + script.string() +
                             " --data-dir " + (dir / dataDir).string();
    return std::async(std::launch::async, [args] { return testing::Hearthsmith(args); });
  }

  static constexpr int kFrames = 1200;
  std::filesystem::path dir;
};

TEST_F(DeterminismTest, SameSeedAndTapsGiveTheSameLog) {
  const MissionButtons buttons = FindMissionButtons();
  ASSERT_GT(buttons.accept.x, 0.f);
  ASSERT_GT(buttons.deny.x, 0.f);
  const std::filesystem::path script = WriteScript(buttons);
  std::future<testing::CommandRun> first = Run(script, "a");
  std::future<testing::CommandRun> second = Run(script, "b");
  const testing::CommandRun a = first.get();
  const testing::CommandRun b = second.get();
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  EXPECT_EQ(a.output, b.output);

  // The taps reached the game: a level was skipped from the pop-up, and then one was started.
  std::vector<std::string> scenes;
  std::istringstream lines(a.output);
  for (std::string line; std::getline(lines, line);)
    if (const size_t at = line.find("step : "); at != std::string::npos)
      scenes.push_back(line.substr(at + 7));
  int levels = 0, skipped = 0;
  for (size_t i = 0; i + 1 < scenes.size(); ++i) {
    if (scenes[i].rfind("StageSelect", 0) != 0) continue;
    levels += scenes[i + 1].rfind("InGame", 0) == 0;
    skipped += scenes[i + 1].rfind("Initialize", 0) == 0;
  }
  EXPECT_GE(levels, 1) << a.output;
  EXPECT_GE(skipped, 1) << a.output;
}

}  // namespace
}  // namespace hs
