// The HUD's play displays on a small canvas of their own: the step bar's layout and icon statuses,
// the gauges' easing, the compliments, the score labels and the level slots' sprites.

#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "game/ui/ComplimentManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/ScoreTextMaker.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

// The name is the sprite's identity here: tests compare names, so two calls with the same name
// count as equal. The 40 by 20 size is what the compliment test expects as native size.
std::shared_ptr<const Sprite> NamedSprite(const char* name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->size = {40.f, 20.f};
  return sprite;
}

// Builds a canvas with a UIManager pointing at it, and an inactive holder for templates. Each test
// adds its own display to the canvas and wires its fields by hand, then steps frames of 0.02 s to
// watch it change.
class HudTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    GameObject* root = scene.CreateGameObject("HUD");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
    ui->mainCanvas = canvas;
    templates = scene.CreateGameObject("Templates");
    // Templates parented below an inactive object stay inactive themselves, while copies placed
    // under the canvas can be live.
    templates->SetActive(false);
  }
  // A null parent puts the object directly on the canvas.
  GameObject* Ui(const char* name, Transform* parent) {
    return NewUiObject(name, parent ? parent : canvas->transform());
  }
  Image* UiImage(const char* name, Transform* parent = nullptr) {
    return Ui(name, parent)->AddComponent<Image>();
  }

  // A bar with `plans` icon plans (steps in enum order) and a width range of 200..800.
  SimpleProgressBar* MakeBar(int plans) {
    auto* bar = Ui("Step Bar", nullptr)->AddComponent<SimpleProgressBar>();
    bar->widthRange = {200.f, 800.f};
    bar->spr_notClearedYet = NamedSprite("ahead");
    bar->spr_target = NamedSprite("now");
    bar->spr_cleared = NamedSprite("done");
    bar->iconsParent = UiImage("Icons", bar->transform());
    GameObject* icon = Ui("Icon", templates->transform());
    auto* iconComponent = icon->AddComponent<SimpleProgressBarIcon>();
    iconComponent->backgroundImg = UiImage("Background", icon->transform());
    iconComponent->iconImg = UiImage("Step", icon->transform());
    iconComponent->checkImg = UiImage("Check", icon->transform());
    bar->progressBarIconTemplate = iconComponent;
    // The loop index is cast to the step, so six plans cover enum values 0 to 5 and any later step
    // has no plan. The third member, the icon instance, starts out empty.
    for (int s = 0; s < plans; ++s)
      bar->iconPlans.push_back({static_cast<StepName>(s), NamedSprite("step"), {}});
    ui->stepProgressBar = bar;
    return bar;
  }
  // Reads the icons in plan order. Each listed plan must have its icon, so call this only after
  // InitializeSimpleProgressBar.
  std::vector<float> IconXs(const SimpleProgressBar* bar) const {
    std::vector<float> xs;
    for (const IconPlan& plan : bar->nowIconPlans)
      xs.push_back(plan.inst_icon->transform()->localPosition().x);
    return xs;
  }

  Canvas* canvas = nullptr;
  UIManager* ui = nullptr;
  GameObject* templates = nullptr;
};

TEST_F(HudTest, StepBarSpreadsItsIconsOverAWidthByStepCount) {
  using enum StepName;
  SimpleProgressBar* bar = MakeBar(6);  // Carving .. HandleMaking
  // Three of six plans: the width is the middle of the range; Wielding has no plan and no icon.
  bar->InitializeSimpleProgressBar({Carving, Wielding, Melting, Pouring});
  // 3 of 6 plans is one half: 200 + 0.5 * (800 - 200) = 500 wide. Centred on 0 that runs from -250
  // to 250, with the middle icon at 0.
  EXPECT_EQ(IconXs(bar), (std::vector<float>{-250.f, 0.f, 250.f}));
  // Wielding is dropped from the list rather than left as a gap, so the second entry is the third
  // step asked for.
  EXPECT_EQ(bar->nowIconPlans[1].stepName, Melting);
  EXPECT_EQ(bar->iconsParent->transform()->childCount(), 3);
  // A rebuild replaces the icons; a lone icon sits in the middle.
  bar->InitializeSimpleProgressBar({Sorting});
  // A frame passes before the count, so that old icons whose removal waits for the end of the
  // frame are gone.
  Frames(1);
  EXPECT_EQ(bar->iconsParent->transform()->childCount(), 1);
  EXPECT_EQ(IconXs(bar), (std::vector<float>{0.f}));
  // The plan itself survives the rebuild; only its icon reference is cleared, so callers must
  // expect null for steps not in the current level.
  EXPECT_EQ(bar->GetIconPlan(Carving)->inst_icon.Get(), nullptr);
  bar->SetIconStatus(Wielding, IconStatusName::TargetIcon);  // no plan: ignored
}

TEST_F(HudTest, IconStatusesSetSpriteScaleAndCheck) {
  SimpleProgressBar* bar = MakeBar(3);
  // The target scale is not set here, so the 1.2 in the table below is the bar's own default.
  bar->iconScale_notClearedYet = 0.8f;
  bar->iconScale_cleared = 0.9f;
  bar->InitializeSimpleProgressBar({StepName::Carving});
  SimpleProgressBarIcon* icon = bar->nowIconPlans[0].inst_icon.Get();
  Frames(1);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.f);  // made hidden
  EXPECT_EQ(icon->iconImg->sprite, bar->iconPlans[0].stepSpr);
  // The order of the rows matters, as each starts from the state the last one left: scale goes 0,
  // 0.8, 1.2, 0.9, 0. Disappeared must follow Cleared, since it expects the sprite and check that
  // Cleared set.
  const struct {
    IconStatusName status;
    const char* sprite;
    float scale;
    bool check;
  } cases[] = {{IconStatusName::NotClearedYet, "ahead", 0.8f, false},
               {IconStatusName::TargetIcon, "now", 1.2f, false},
               {IconStatusName::Cleared, "done", 0.9f, true},
               {IconStatusName::Disappeared, "done", 0.f, true}};  // keeps its sprite and check
  for (const auto& c : cases) {
    bar->SetIconStatus(StepName::Carving, c.status);
    Frames(12);  // 0.24 s: still on its way
    EXPECT_NE(icon->transform()->localScale().x, c.scale);
    // 12 + 14 = 26 frames make 0.52 s, just beyond the 0.5 s the scaling takes.
    Frames(14);  // past 0.5 s
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, c.scale);
    EXPECT_EQ(icon->backgroundImg->sprite->name, c.sprite);
    EXPECT_EQ(icon->checkImg->gameObject()->activeSelf(), c.check);
  }
  // On an inactive icon a scale change does nothing and cancels the running one.
  bar->SetIconStatus(StepName::Carving, IconStatusName::TargetIcon);
  // The icon starts from 0, where Disappeared left it, and after 0.1 s is somewhere between 0 and
  // 1.2.
  Frames(5);
  const float midway = icon->transform()->localScale().x;
  icon->gameObject()->SetActive(false);
  icon->SetScale(Vector3(2.f), true);
  icon->gameObject()->SetActive(true);
  // 30 frames are 0.6 s, enough for a surviving change to reach 1.2 or 2. Staying at the midway
  // scale proves that the old change was cancelled and the new one never began.
  Frames(30);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, midway);
}

TEST_F(HudTest, StartingTheBarShowsOrHidesEveryIcon) {
  SimpleProgressBar* bar = MakeBar(4);
  // Two of the four plans get icons, and only those two are in nowIconPlans. No frames pass before
  // the checks below: the status changes at once even though the scale takes time.
  bar->InitializeSimpleProgressBar({StepName::Carving, StepName::Sorting});
  bar->StartSimpleProgressBar(true);
  for (const IconPlan& plan : bar->nowIconPlans)
    EXPECT_EQ(plan.inst_icon->status(), IconStatusName::NotClearedYet);
  bar->StartSimpleProgressBar(false);
  for (const IconPlan& plan : bar->nowIconPlans)
    EXPECT_EQ(plan.inst_icon->status(), IconStatusName::Disappeared);
}

TEST_F(HudTest, GaugeFillEasesPerFrameWhileTheKnobJumps) {
  auto* gauge = Ui("Gauge", nullptr)->AddComponent<SimpleGaugeBar>();
  Image* fill = UiImage("Fill", gauge->transform());
  fill->type = Image::Type::Filled;
  gauge->fillRect = fill;
  gauge->usingKnob = true;
  gauge->knob = UiImage("Knob", gauge->transform());
  gauge->knobStandardImg = UiImage("Track", gauge->transform());
  // The knob's travel is taken from this track: 400 wide and centred on 0, so a full gauge puts
  // the knob at 400 / 2 = 200.
  gauge->knobStandardImg->GetComponent<RectTransform>()->SetSizeDelta({400.f, 20.f});
  gauge->useDynamicScale = true;
  gauge->targetScaleFactor = 2.f;

  gauge->StartGaugeRoutine();
  EXPECT_TRUE(log.Contains("Tamso Gauge Routine Started"));
  // Each step covers one eighth of the remaining distance: 0 + (2 - 0) * 0.125 = 0.25.
  EXPECT_FLOAT_EQ(gauge->transform()->localScale().x, 0.25f);  // from 0, a first step in the start frame
  // The setter moves the fill to the value immediately. Assigning the targetPerone field, as
  // below, changes only the goal and leaves the fill to ease towards it.
  gauge->SetTargetPerone(0.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  gauge->targetPerone = 1.f;
  Frames(1);
  // The gap to the goal is 0.5, so one frame adds 0.0625 and the fill stands at 0.5625.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f + 0.5f * 0.125f);
  EXPECT_FLOAT_EQ(gauge->knob->transform()->localPosition().x, 200.f);  // already at the end
  Frames(1);
  // Each frame leaves seven eighths of the gap: 0.5 * 0.875 * 0.875 is about 0.383, so the fill is
  // about 0.617.
  EXPECT_NEAR(fill->fillAmount, 1.f - 0.5f * 0.875f * 0.875f, 1e-6f);
  gauge->StopGaugeRoutine();
  EXPECT_TRUE(log.Contains("Tamso Gauge Routine Stopped"));
  // The goal is still 1, so a routine that kept running would move the fill in the next three
  // frames.
  const float stopped = fill->fillAmount;
  Frames(3);
  EXPECT_FLOAT_EQ(fill->fillAmount, stopped);
}

TEST_F(HudTest, ComplimentsPopTiltedAndGoAfterTenSeconds) {
  auto* compliments = scene.CreateGameObject("ComplimentManager")->AddComponent<ComplimentManager>();
  compliments->randomDegree = {5.f, 10.f};
  // Every type that can be drawn needs a plan here, because the loop below expects a compliment
  // from each of its twenty draws.
  for (auto name : {ComplimentTypeName::Fantastic, ComplimentTypeName::Wow, ComplimentTypeName::Great})
    compliments->complimentPlans.push_back({name, NamedSprite("word")});
  GameObject* word = Ui("Compliment", templates->transform());
  word->AddComponent<Image>();
  ui->complimentTemplate = word;
  ui->complimentSpawnTr = Ui("Compliments", nullptr)->transform();

  // A fixed seed gives the same types and tilts on each run, which also keeps the count of missing
  // compliments at the end stable.
  Random::Seed(3);
  for (int i = 0; i < 20; ++i) {
    GameObject* shown = compliments->PlayRandomComplimentRandomRot();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), ui->complimentSpawnTr.Get());
    EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 3.f);
    float tilt = shown->transform()->localEulerAngles().z;
    // Angles read back from 0 to 360, so a tilt of -7 arrives as 353; subtracting 360 restores the
    // sign before the size is checked.
    if (tilt > 180.f) tilt -= 360.f;
    EXPECT_GE(std::abs(tilt), 5.f - 1e-3f);
    EXPECT_LE(std::abs(tilt), 10.f + 1e-3f);
    EXPECT_EQ(shown->GetComponent<RectTransform>()->sizeDelta(), Vector2(40.f, 20.f));  // native size
  }
  // No frame passes between the twenty calls, so they all expire together. At 0.02 s a frame, 499
  // frames are 9.98 s and 501 are 10.02 s, either side of the ten seconds.
  Frames(499);
  EXPECT_EQ(ui->complimentSpawnTr->childCount(), 20);
  Frames(2);
  EXPECT_EQ(ui->complimentSpawnTr->childCount(), 0);

  compliments->complimentPlans.resize(1);  // only Fantastic: other draws find no plan
  int missing = 0;
  // The comparison adds 1 for each null result, so a type without a plan gives null instead of
  // falling back to another word.
  for (int i = 0; i < 20; ++i) missing += compliments->PlayRandomComplimentRandomRot() == nullptr;
  EXPECT_GT(missing, 0);
}

TEST_F(HudTest, ScoreLabelsCountDownFromMaxToMin) {
  GameObject* board = scene.CreateGameObject("Board");
  auto* maker = board->AddComponent<ScoreTextMaker>();
  auto* a = scene.CreateGameObject("A", board->transform())->AddComponent<WorldText>();
  // The second label hangs below the first, not below the board, so the maker has to reach labels
  // at any depth.
  auto* b = scene.CreateGameObject("B", a->transform())->AddComponent<WorldText>();
  maker->maxNumber = 3;
  maker->FillScoreLabels();
  EXPECT_EQ(a->text, "x3\nx2\nx1\n");
  EXPECT_EQ(b->text, a->text);
  // With the minimum 5 above the maximum 3 there is nothing to count, and the label is emptied
  // rather than keeping its old text.
  maker->minNumber = 5;
  maker->FillScoreLabels();
  EXPECT_EQ(a->text, "");
}

TEST_F(HudTest, LevelSlotsWearTheSpritesOfTheirStatus) {
  auto* bar = scene.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
  bar->spr_completedAlready = NamedSprite("done");
  bar->spr_notCompletedAlready = NamedSprite("ahead");
  bar->spr_nowTarget = NamedSprite("now");
  bar->spr_markCompletedAlready = NamedSprite("mark done");
  bar->spr_markNotCompletedYet = NamedSprite("mark ahead");
  for (int i = 0; i < 5; ++i) {
    LevelProgressPlan slot{i, LevelType::StandardStage};
    slot.levelImg = UiImage("Slot");
    if (i != 3) {  // slot 3 has no mark: skipped
      slot.markBackground = UiImage("Mark");
      // A known starting sprite makes it visible when a mark is left alone, as happens at the
      // target slot.
      slot.markBackground->sprite = NamedSprite("mark before");
    }
    bar->levelProgressPlans.push_back(slot);
  }
  // 7 % 5 = 2: the two slots before it count as completed, the two after it as still ahead.
  bar->SetLevelProgressPlan(7);  // wraps to slot 2
  const char* images[] = {"done", "done", "now", "ahead", "ahead"};
  // The null stands for the slot without a mark and skips its check.
  const char* marks[] = {"mark done", "mark done", "mark before", nullptr, "mark ahead"};
  for (int i = 0; i < 5; ++i) {
    const LevelProgressPlan& slot = bar->levelProgressPlans[static_cast<size_t>(i)];
    EXPECT_EQ(slot.levelImg->sprite->name, images[i]) << i;
    if (marks[i]) { EXPECT_EQ(slot.markBackground->sprite->name, marks[i]) << i; }
  }
}

TEST_F(HudTest, ManagerFindsItsListsAndSizesTheBanner) {
  ui->itemScrollViewPlans = {{ItemType::Ore, {}, {}, 12}, {ItemType::SwordSet, {}, {}, 8}};
  EXPECT_EQ(ui->GetItemScrollViewPlan(ItemType::SwordSet)->btnPadding, 8);
  EXPECT_EQ(ui->GetItemScrollViewPlan(ItemType::BladeHandle), nullptr);
  EXPECT_FLOAT_EQ(ui->CanvasWidth(), 1080.f);
  EXPECT_FLOAT_EQ(ui->CanvasHeight(), 1920.f);
  Image* banner = UiImage("Banner");
  // These anchors stretch the banner across the bottom in width only, so its height comes from the
  // size it is given.
  banner->GetComponent<RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  // The banner must be assigned before the first frame, because Start is what sets its height.
  ui->adBannerPanel = banner;
  Frames(1);  // Start
  EXPECT_FLOAT_EQ(banner->GetComponent<RectTransform>()->size().y, 200.f);
}

}  // namespace
}  // namespace hs
