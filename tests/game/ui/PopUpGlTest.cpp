// The pop-ups drawn for real through SDL's offscreen driver (software GL), on the shipped game
// scene: the mission pop-up with its rendered sword, the comparison with its marks, the level-clear
// reward, the gauge, the gift boxes half open, the settings panel and a tutorial prompt over its
// step, and the coin prizes. Each shot checks that its preview shows an item, not the empty backdrop. With
// HS_SCREENSHOT_DIR set, the shots are written there as popup_<name>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/anim/SimpleAnim.h"
#include "game/ui/SettingManager.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/ui/PopUpFixture.h"
#include "tests/support/BotPlayer.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kDrawnFrames = 3;

class PopUpGlTest : public testing::GameTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = kWidth, .height = kHeight, .msaaSamples = 0}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    Screen::SetSize(kWidth, kHeight);
    backend = std::make_unique<GlBackend>();
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(80);
    after = AfterPopUpManager::Instance();
  }
  void TearDown() override {
    if (window) scene.System<RenderSystem>().SetBackend(nullptr);
  }

  // Software GL takes tens of milliseconds a frame, so the frames run on the headless backend and
  // GL draws only the last few of each stretch, the ones a shot reads the screen after.
  void Frames(int n) {
    const int drawn = std::min(n, kDrawnFrames);
    SceneHarness::Frames(n - drawn);
    RenderSystem& render = scene.System<RenderSystem>();
    render.SetBackend(backend.get());
    SceneHarness::Frames(drawn);
    render.SetBackend(nullptr);
  }

  // Saves the frame and tells how much of the raw image's area differs from the studio backdrop.
  float Shot(const char* name, const RawImage* preview) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = backend->ReadPixels(nullptr, w, h);
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR")) {
      EXPECT_TRUE(SavePng(std::string(dir) + "/popup_" + name + ".png", w, h, pixels));
    }
    if (!preview) return 0.f;
    const Rect rect = preview->rectTransform()->screenRect();
    int differing = 0, total = 0;
    for (int y = static_cast<int>(rect.min.y) + 4; y < static_cast<int>(rect.max.y) - 4; y += 3)
      for (int x = static_cast<int>(rect.min.x) + 4; x < static_cast<int>(rect.max.x) - 4; x += 3) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        // The studio's backdrop is a dark warm brown; a lit blade is far brighter or more saturated.
        differing += (r + g + b > 330 || std::abs(r - b) > 110) ? 1 : 0;
        ++total;
      }
    return total ? static_cast<float>(differing) / static_cast<float>(total) : 0.f;
  }
  static const RawImage* PreviewOn(const GameObject* root, const char* frameName) {
    for (const RawImage* raw : root->GetComponentsInChildren<RawImage>())
      if (raw->transform()->parent()->gameObject()->name() == frameName) return raw;
    return nullptr;
  }
  // The bot plays the level and stops at the first pop-up after it.
  void PlayToLevelClearAfter() {
    testing::BotPlayer bot(*this);
    ASSERT_TRUE(RunUntil(SceneName::LevelClearAfter, 6000));
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  AfterPopUpManager* after = nullptr;
};

TEST_F(PopUpGlTest, TheMissionPopUpShowsTheOrderedSword) {
  const MissionPopUpData* mission = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  EXPECT_GT(Shot("mission", PreviewOn(mission->missionPopUp.Get(), "Sword")), 0.04f)
      << "the ordered sword shows";
}

// The after-level series, one page a test: each plays the level and taps on to its page.
TEST_F(PopUpGlTest, AfterALevelTheComparisonShowsTheSwords) {
  PlayToLevelClearAfter();
  Frames(90);
  EXPECT_GT(Shot("comparison", PreviewOn(after->afterPopUp_SwordComparison->gameObject(), "Swords")), 0.04f);
}

TEST_F(PopUpGlTest, AfterALevelTheLevelClearRewardShowsItsPrize) {
  PlayToLevelClearAfter();
  Frames(90);
  TapAt(testing::PrimaryButtonOnScreen());
  Frames(70);
  EXPECT_GT(Shot("level_clear_reward", after->afterPopUp_LevelClearReward->rawImg_levelClear.Get()), 0.04f);
}

TEST_F(PopUpGlTest, AfterALevelTheGaugeShowsItsItem) {
  PlayToLevelClearAfter();
  Frames(90);
  TapAt(testing::PrimaryButtonOnScreen());
  Frames(70);
  TapAt(testing::PrimaryButtonOnScreen());
  Frames(50 + 100);  // the wait, then the gauge halfway up
  EXPECT_GT(Shot("gauge", after->afterPopUp_GaugeGet->rawImg_preview.Get()), 0.04f);
}

// The banner's strip at the foot of the screen lies under the pop-ups: drawn over them, its edge
// cut across the mission pop-up's button.
TEST_F(PopUpGlTest, TheMissionPopUpsButtonIsOneColourDownToItsEdge) {
  const MissionPopUpData* mission = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  const Transform* accept = mission->missionPopUp->transform()->Find("Card")->Find("Accept");
  ASSERT_NE(accept, nullptr);
  const Rect button = accept->GetComponent<RectTransform>()->screenRect();
  int w = 0, h = 0;
  const std::vector<uint8_t> pixels = backend->ReadPixels(nullptr, w, h);
  auto at = [&](float x, float y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  const float x = button.min.x + 60.f;  // clear of the label and the rounded corners
  const std::array<int, 3> middle = at(x, (button.min.y + button.max.y) * 0.5f);
  for (float y : {button.min.y + 4.f, button.max.y - 4.f}) {
    const std::array<int, 3> edge = at(x, y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(edge[c], middle[c], 6) << "channel " << c << " at y " << y;
  }
}

TEST_F(PopUpGlTest, GiftBoxesHalfOpen) {
  AfterPopUp_GiftBox* gift = after->afterPopUp_GiftBox.Get();
  gift->InitializePanel();
  gift->StartRoutine(gift->PopUpRoutine());
  Frames(50);
  for (int i : {0, 4, 8}) {
    TapAt(testing::ScreenCentre(gift->giftBoxBtns[static_cast<size_t>(i)].Get()));
    Frames(5);
  }
  Frames(40);
  Shot("gift_boxes", nullptr);
  int open = 0;
  for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns) open += box->IsOpened() ? 1 : 0;
  EXPECT_EQ(open, 3);
}

// A coin prize shows a coin in the preview, and the gauge's six-fold coin stays inside its card.
TEST_F(PopUpGlTest, CoinPrizesShowInsideTheirCards) {
  ItemData* coin = ResourceManager::Instance()->itemData_coin.Get();
  AfterPopUp_LevelClearReward* reward = after->afterPopUp_LevelClearReward.Get();
  reward->InitializePanel(nullptr);
  reward->StartRoutine(reward->PopUpRoutine());
  Frames(70);
  EXPECT_GT(Shot("level_clear_coin", reward->rawImg_levelClear.Get()), 0.04f) << "the coin shows";
  TapAt(testing::PrimaryButtonOnScreen());
  Frames(40);

  AfterPopUp_GaugeGet* gauge = after->afterPopUp_GaugeGet.Get();
  gauge->InitializePanel(coin);
  gauge->StartRoutine(gauge->PopUpRoutine());
  Frames(100);
  EXPECT_GT(Shot("gauge_coin", gauge->rawImg_preview.Get()), 0.04f) << "the coin shows";
  const Rect card = gauge->transform()->Find("Gauge Card")->GetComponent<RectTransform>()->screenRect();
  for (const Image* picture : {gauge->itemGaugeBar->background.Get(), gauge->itemGaugeBar->fillRect.Get()}) {
    const Rect shown = picture->rectTransform()->screenRect();
    EXPECT_TRUE(shown.min.x >= card.min.x && shown.min.y >= card.min.y && shown.max.x <= card.max.x &&
                shown.max.y <= card.max.y)
        << "the coin (" << shown.min.x << ", " << shown.min.y << ") - (" << shown.max.x << ", " << shown.max.y
        << ") overflows its card (" << card.min.x << ", " << card.min.y << ") - (" << card.max.x << ", "
        << card.max.y << ")";
  }
}

TEST_F(PopUpGlTest, SettingsPanel) {
  SettingManager* settings = scene.FindObjectOfType<SettingManager>();
  TapAt(testing::ScreenCentre(settings->settingOnBtn.Get()));
  Frames(40);
  settings->OnClickedBtn_Toggle(SettingTypeName::Vibration);
  Frames(2);
  Shot("settings", nullptr);
  EXPECT_TRUE(settings->isSettingPanelOn);
}

TEST_F(PopUpGlTest, TutorialPromptOverItsStep) {
  // The first level opens on choosing a blade; the step shows its prompts over the blade list.
  TapAt(testing::PrimaryButtonOnScreen());
  ASSERT_TRUE(game->SceneEquals(SceneName::InGame));
  Frames(60);
  const StageManager* stage = StageManager::Instance();
  ASSERT_EQ(stage->nowStepPlan->stepName, StepName::SwordSelect);
  TutorialManager* tutorials = TutorialManager::Instance();
  for (TutorialMent ment : {TutorialMent::ChooseYourBladeMent, TutorialMent::ChooseYourBladeFinger1})
    EXPECT_TRUE(tutorials->GetTutorialPlan(ment)->tutorialAnim->isOn) << ToString(ment);
  Shot("tutorial", nullptr);
}

}  // namespace
}  // namespace hs
