#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/BotPlayer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

// The game scene played through pointer events, the way a player's mouse reaches it.
class GameHudTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(3);
    SaveStore::UseInMemory();
    Screen::SetSize(540, 960);
    testing::BuildTestGameScene(scene);
    game = GameManager::Instance();
  }
  bool RunUntil(SceneName name, int limit = 4000) {  // a level with melting plays for a while
    for (int i = 0; i < limit && !game->SceneEquals(name); ++i) Frames(1);
    return game->SceneEquals(name);
  }
  // The named element of the mission pop-up for `type`; nullptr when the pop-up has none.
  static const Transform* MissionButton(const char* name, LevelType type = LevelType::StandardStage) {
    const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(type);
    const Transform* card = popUp ? popUp->missionPopUp->transform()->Find("Card") : nullptr;
    return card ? card->Find(name) : nullptr;
  }
  // Presses and releases on the centre of the named element of the shown mission pop-up.
  void TapMissionButton(const char* name, LevelType type = LevelType::StandardStage) {
    const Transform* button = MissionButton(name, type);
    ASSERT_NE(button, nullptr) << name;
    TapAt(button->gameObject()->GetComponent<RectTransform>()->screenRect().center());
  }

  GameManager* game = nullptr;
};

// Frames a whole level may take with the bot playing its steps.
constexpr int kLevelFrames = 4000;

TEST_F(GameHudTest, TappingForgeStartsTheLevel) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  for (int i = 0; i < 60; ++i) scene.Step(0.02f);  // the fade-in blocks the pointer until it ends
  TapMissionButton("Accept");
  EXPECT_TRUE(game->SceneEquals(SceneName::InGame));
  testing::BotPlayer bot(*this);  // plays the level's steps and the pop-ups after it
  ASSERT_TRUE(RunUntil(SceneName::Initialize, kLevelFrames + 2000));
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(UIManager::Instance()->stageAttemptText->text, "LEVEL 2");
}

// Only the optional orders can be turned down; the standard order is the level itself.
TEST_F(GameHudTest, OnlySpecialAndBonusOrdersOfferNoThanks) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(MissionButton("No Thanks", LevelType::StandardStage), nullptr);
  EXPECT_NE(MissionButton("No Thanks", LevelType::SpecialStage), nullptr);
  EXPECT_NE(MissionButton("No Thanks", LevelType::BonusStage), nullptr);
}

struct OptionalOrder {
  int slot;  // of the content's level cycle
  LevelType type;
};

class OptionalOrderTest : public GameHudTest, public ::testing::WithParamInterface<OptionalOrder> {};

TEST_P(OptionalOrderTest, TappingNoThanksSkipsTheLevel) {
  const OptionalOrder order = GetParam();
  DataController::Instance()->SetLevelProgressIndex_LOCAL(order.slot);
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  ASSERT_EQ(MissionManager::Instance()->nowMissionLevelType, order.type);
  for (int i = 0; i < 60; ++i) scene.Step(0.02f);
  TapMissionButton("No Thanks", order.type);
  EXPECT_TRUE(game->SceneEquals(SceneName::Initialize));
  EXPECT_EQ(DataController::Instance()->LevelProgressIndex_LOCAL(), order.slot + 1);
  EXPECT_EQ(DataController::Instance()->StagePlayCount_LOCAL(), 0) << "a skip plays no level";
}

INSTANTIATE_TEST_SUITE_P(SpecialAndBonus, OptionalOrderTest,
                         ::testing::Values(OptionalOrder{4, LevelType::SpecialStage},
                                           OptionalOrder{7, LevelType::BonusStage}),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

TEST_F(GameHudTest, TheFadeBlocksTapsUntilItEnds) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  TapMissionButton("Accept");  // the screen is still fading in from black
  EXPECT_TRUE(game->SceneEquals(SceneName::StageSelect));
}

}  // namespace
}  // namespace hs
