// The settings panel and its stored flags, and the tutorial prompts, on the shipped game scene.
#include <cctype>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextLayout.h"
#include "engine/services/Platform.h"
#include "game/anim/SimpleAnim.h"
#include "game/common/Accessibility.h"
#include "game/flow/StageManager.h"
#include "game/items/SaveKeys.h"
#include "game/ui/PointerPulse.h"
#include "game/ui/SettingManager.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/ui/PopUpFixture.h"

namespace hs {
namespace {

// Drives the settings panel of the shipped scene, partly through real taps and partly through its
// handlers. Calling settings->Start() again stands in for a new launch, as it reads the stored
// flags afresh.
class SettingsTest : public testing::PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    settings = scene.FindObjectOfType<SettingManager>();
    ASSERT_NE(settings, nullptr);
  }
  // These switches are static and outlive the test's scene, so each is put back to its default
  // here. Otherwise a test that left the haptics off or the text enlarged would change the outcome
  // of the next one in the same process.
  void TearDown() override {
    Haptics::SetEnabled(true);
    Accessibility::SetOreMarks(true);
    Accessibility::SetReducedMotion(false);
    Accessibility::SetPointerPulse(true);
    Text::SetSizeScale(1.f);
  }
  // The thirty frames give the tapped button time to act and the panel time to finish opening or
  // closing before the caller looks at it.
  void Tap(const Component* element) {
    TapAt(testing::ScreenCentre(element));
    Frames(30);
  }
  SettingManager* settings = nullptr;
};

TEST_F(SettingsTest, EveryFlagReadsOnUntilToggledAndStaysAsStored) {
  for (SettingTypeName type : {SettingTypeName::Sound, SettingTypeName::Vibration}) {
    const SettingPlan* plan = settings->GetSettingPlan(type);
    ASSERT_NE(plan, nullptr);
    // The key is a fixed prefix and the flag's name, so Sound is stored under "1_Sound". Changing
    // either part would orphan the values players have already saved.
    const std::string key = SaveKeys::Setting(ToString(type));
    EXPECT_EQ(key, std::string("1_") + ToString(type));
    EXPECT_TRUE(plan->RecentIsActivated()) << key;
    settings->OnClickedBtn_Toggle(type);
    EXPECT_FALSE(plan->RecentIsActivated()) << key;
    // The fallback of -1 tells a stored 0 from a key that was never written, so this fails if the
    // toggle changes the picture but does not save.
    EXPECT_EQ(SaveData::ReadInt(key, -1), 0) << key;
    EXPECT_EQ(plan->toggleImg->sprite, plan->toggleOffSpr);
    settings->OnClickedBtn_Toggle(type);
    EXPECT_EQ(SaveData::ReadInt(key, -1), 1) << key;
    EXPECT_EQ(plan->toggleImg->sprite, plan->toggleOnSpr);
  }
  // A stored 2 is not a 1: off.
  SaveData::WriteInt(SaveKeys::Setting("GDPR"), 2);
  // The value goes straight into the store, with no toggle or Start in between, so the plan has to
  // judge the stored number itself. Of the values tried in this test, 1 reads as on, and 0 and 2
  // as off.
  EXPECT_FALSE(settings->GetSettingPlan(SettingTypeName::GDPR)->RecentIsActivated());
}

TEST_F(SettingsTest, VibrationOffSilencesTheHapticsFromTheNextStartToo) {
  Haptics::SelectionTick();
  // The base for both later checks. With vibration off a tick must leave the count here, and after
  // switching back on a single tick must bring it to exactly one more.
  const int ticks = Haptics::tickCount();
  settings->OnClickedBtn_Toggle(SettingTypeName::Vibration);
  Haptics::SelectionTick();
  EXPECT_EQ(Haptics::tickCount(), ticks);
  // A new start reads the stored flag.
  Haptics::SetEnabled(true);
  // Haptics were just enabled by hand, so the false expected next can come from nothing but the
  // flag the toggle stored.
  settings->Start();
  EXPECT_FALSE(Haptics::enabled());
  settings->OnClickedBtn_Toggle(SettingTypeName::Vibration);
  Haptics::SelectionTick();
  EXPECT_EQ(Haptics::tickCount(), ticks + 1);
}

TEST_F(SettingsTest, TheCogOpensThePanelAndItsBackdropSwallowsTapsUntilClosed) {
  Button* cog = settings->settingOnBtn.Get();
  ASSERT_TRUE(cog->gameObject()->activeInHierarchy());
  // While the panel is shut its backdrop must not take part in hit tests, or it would block the
  // stage select screen beneath it.
  EXPECT_FALSE(settings->backgroundImg->raycastTarget);
  Tap(cog);
  EXPECT_TRUE(settings->isSettingPanelOn);
  EXPECT_TRUE(settings->backgroundImg->raycastTarget);
  EXPECT_FALSE(cog->gameObject()->activeSelf());
  // The Forge button under the backdrop is out of reach.
  TapPrimary();
  // This means something because the same tap, repeated at the end with the panel shut, does move
  // the game on to InGame.
  EXPECT_TRUE(game->SceneEquals(SceneName::StageSelect));
  Tap(settings->GetSettingPlan(SettingTypeName::Sound)->toggleImg.Get());
  EXPECT_FALSE(settings->GetSettingPlan(SettingTypeName::Sound)->RecentIsActivated());
  TapAt({20.f, 20.f});  // the backdrop, outside the card
  Frames(30);
  EXPECT_FALSE(settings->isSettingPanelOn);
  EXPECT_TRUE(cog->gameObject()->activeSelf());
  TapPrimary();
  EXPECT_TRUE(game->SceneEquals(SceneName::InGame));
}

// Pairs a flag with its expected default and with the getter for the value in force, so that one
// loop can check both the stored setting and its effect.
struct AccessibilityCase {
  SettingTypeName type;
  bool byDefault;
  bool (*applied)();
};

TEST_F(SettingsTest, EachAccessibilityFlagStartsAtItsDefaultIsStoredAndApplied) {
  const AccessibilityCase kCases[] = {{SettingTypeName::OreMarks, true, Accessibility::oreMarks},
                                      {SettingTypeName::ReducedMotion, false, Accessibility::reducedMotion},
                                      {SettingTypeName::PointerPulse, true, Accessibility::pointerPulse}};
  for (const AccessibilityCase& c : kCases) {
    const SettingPlan* plan = settings->GetSettingPlan(c.type);
    ASSERT_NE(plan, nullptr) << ToString(c.type);
    // Both the panel's plan and the live value are compared with the default, as they are separate
    // reads and could drift apart. For ReducedMotion the default is false, so one toggle makes it
    // true and stores 1; the other two go from true to false and store 0.
    EXPECT_EQ(plan->RecentIsActivated(), c.byDefault) << ToString(c.type);
    EXPECT_EQ(c.applied(), c.byDefault) << ToString(c.type);
    settings->OnClickedBtn_Toggle(c.type);
    EXPECT_EQ(c.applied(), !c.byDefault) << ToString(c.type);
    EXPECT_EQ(SaveData::ReadInt(SaveKeys::Setting(ToString(c.type)), -1), c.byDefault ? 0 : 1);
    // A new start reads the stored flag.
    Accessibility::SetOreMarks(true);
    // All three live values return to their defaults before Start, so the flipped value expected
    // afterwards must come from the store. Flags from earlier rounds stay stored as flipped, which
    // is harmless since each round looks at its own flag.
    Accessibility::SetReducedMotion(false);
    Accessibility::SetPointerPulse(true);
    settings->Start();
    EXPECT_EQ(c.applied(), !c.byDefault) << ToString(c.type);
  }
}

TEST_F(SettingsTest, TheTextSizeStepsThroughItsThreeSizesAndAStartReadsIt) {
  Text* label = settings->textSizeText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "100 %");
  // The list starts with the step after the initial 100 %, and its last entry checks that the
  // cycle wraps from 150 % back to 100 %.
  const std::pair<float, const char*> kSteps[] = {{1.25f, "125 %"}, {1.5f, "150 %"}, {1.f, "100 %"}};
  for (const auto& [scale, shown] : kSteps) {
    settings->OnClickedBtn_TextSize();
    EXPECT_FLOAT_EQ(Text::sizeScale(), scale);
    EXPECT_EQ(label->text, shown);
  }
  // The size is stored as a whole percentage, so 150 has to come back as a scale of 1.5.
  SaveData::WriteInt(SaveKeys::Setting("TextSize"), 150);
  settings->Start();
  EXPECT_FLOAT_EQ(Text::sizeScale(), 1.5f);
  // An unlisted size falls back to 100 % instead of being used as 1.37 or rounded to a
  // neighbouring step.
  SaveData::WriteInt(SaveKeys::Setting("TextSize"), 137);  // no button gives it
  settings->Start();
  EXPECT_FLOAT_EQ(Text::sizeScale(), 1.f);
}

TEST_F(SettingsTest, TheAccessibilityEntryOpensItsPageAndItsCloseComesBack) {
  Tap(settings->settingOnBtn.Get());
  const Transform* panel = settings->settingPanel->transform();
  // The cards and their buttons are found by object name, so renaming one where the panel is built
  // breaks this test.
  GameObject* main = panel->Find("Settings Card")->gameObject();
  GameObject* page = panel->Find("Accessibility Card")->gameObject();
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  // Tap needs a component to aim at, and the label serves: ScreenCentre looks up the RectTransform
  // on the same object and returns the middle of it.
  Tap(main->transform()->Find("Face")->Find("Accessibility")->gameObject()->GetComponent<Text>());
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(main->activeSelf());
  Tap(settings->GetSettingPlan(SettingTypeName::ReducedMotion)->toggleImg.Get());
  EXPECT_TRUE(Accessibility::reducedMotion());
  Tap(settings->textSizeText.Get());
  EXPECT_FLOAT_EQ(Text::sizeScale(), 1.25f);
  Tap(page->transform()->Find("Face")->Find("Back")->gameObject()->GetComponent<Image>());
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  // Shut from the page, the panel opens on the settings card again.
  Tap(main->transform()->Find("Face")->Find("Accessibility")->gameObject()->GetComponent<Text>());
  // Closes the whole panel while the accessibility card is showing, so that reopening has to reset
  // which card is active.
  TapAt({20.f, 20.f});
  Frames(30);
  EXPECT_FALSE(settings->isSettingPanelOn);
  Tap(settings->settingOnBtn.Get());
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  // Being active is not enough, as a card can be active and still be scaled down to nothing. Its
  // scale must be back near full size.
  EXPECT_GT(main->transform()->localScale().x, 0.9f);
}

TEST_F(SettingsTest, AHapticTickShowsAFadingRingAtThePointerWhilePulsesAreOn) {
  const PointerPulse* pulse = scene.FindObjectOfType<PointerPulse>();
  ASSERT_NE(pulse, nullptr);
  GameObject* ring = pulse->ring->gameObject();
  EXPECT_FALSE(ring->activeSelf());
  // The tap is there to place the pointer, because the ring is expected around the pointer's last
  // position when the tick comes.
  TapAt({100.f, 200.f});
  Haptics::SelectionTick();
  Frames(1);
  ASSERT_TRUE(ring->activeSelf());
  const Rect box = pulse->ring->rectTransform()->screenRect();
  EXPECT_NEAR(box.center().x, 100.f, 2.f);
  // Taken on the first frame the ring is visible, so the value five frames later must be lower if
  // it is fading.
  const float alpha = pulse->ring->color.a;
  Frames(5);
  EXPECT_LT(pulse->ring->color.a, alpha);
  // The cast drops the fraction of a frame, and the two extra frames make up for it. With the five
  // already stepped, the ring's full time has surely passed.
  Frames(static_cast<int>(PointerPulse::kSeconds / kDt) + 2);
  EXPECT_FALSE(ring->activeSelf());

  // With pulses off, the same tick must leave the ring hidden, although the haptics themselves are
  // still on.
  Accessibility::SetPointerPulse(false);
  Haptics::SelectionTick();
  Frames(1);
  EXPECT_FALSE(ring->activeSelf());
}

class TutorialTest : public testing::PopUpTest {};

TEST_F(TutorialTest, OnePromptAtATimeAndNoneHidesThemAll) {
  TutorialManager* tutorials = TutorialManager::Instance();
  for (TutorialMent ment : EnumValues<TutorialMent>()) {
    // None has no prompt of its own. It is the value that asks SetOnTutorialOnlyOne to hide
    // everything, as the end of this test does.
    if (ment == TutorialMent::None) continue;
    const TutorialPlan* plan = tutorials->GetTutorialPlan(ment);
    ASSERT_NE(plan, nullptr) << ToString(ment);
    ASSERT_TRUE(plan->tutorialAnim) << ToString(ment);
  }
  tutorials->SetOnTutorialOnlyOne(TutorialMent::HoldToCut);
  tutorials->SetActiveTutorial(TutorialMent::HoldToCut, true);  // already shown: ignored
  Frames(30);
  // Each plan is compared with whether it is the chosen one, so the loop fails both when HoldToCut
  // is off and when another prompt is on.
  for (const TutorialPlan& plan : tutorials->tutorialPlans)
    EXPECT_EQ(plan.tutorialAnim->isOn, plan.tutorialMent == TutorialMent::HoldToCut)
        << ToString(plan.tutorialMent);
  EXPECT_GT(tutorials->GetTutorialPlan(TutorialMent::HoldToCut)->tutorialAnim->transform()->localScale().x,
            0.9f);
  // Turns on a second prompt directly, so that the call with None has something beyond the last
  // chosen prompt to clear.
  tutorials->SetActiveTutorial(TutorialMent::HoldToDip, true);
  EXPECT_TRUE(tutorials->GetTutorialPlan(TutorialMent::HoldToDip)->tutorialAnim->isOn);
  tutorials->SetOnTutorialOnlyOne(TutorialMent::None);
  // No frame is stepped first: isOn must drop at the call itself, whatever a closing animation
  // still has to do.
  for (const TutorialPlan& plan : tutorials->tutorialPlans) EXPECT_FALSE(plan.tutorialAnim->isOn);
}

TEST_F(TutorialTest, TheWieldingHandShowsItsMotionAndHidesOnMinusOne) {
  TutorialManager* tutorials = TutorialManager::Instance();
  Animator* hand = tutorials->tutorialWieldingAnimator.Get();
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  // The number picks the hand's motion: 0 plays "Swerve", 1 plays "Tap" and -1 hides the hand. The
  // frames stepped after each choice let the animator enter its state before the name is read.
  tutorials->SetActiveTutorialWielding(0);
  Frames(20);
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_EQ(hand->currentStateName(), "Swerve");
  const float x0 = hand->transform()->Find("Hand")->localPosition().x;
  Frames(15);
  // The absolute value is used because the sweep may be heading either way when sampled. More than
  // 50 units in 15 frames rules out a hand that is shown but stands still.
  EXPECT_GT(std::abs(hand->transform()->Find("Hand")->localPosition().x - x0), 50.f);  // it sweeps
  tutorials->SetActiveTutorialWielding(1);
  Frames(20);
  EXPECT_EQ(hand->currentStateName(), "Tap");
  tutorials->SetActiveTutorialWielding(-1);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
}

// A banner that wraps reads as two prompts.
TEST_F(TutorialTest, EveryBannerStandsOnOneLine) {
  for (const TutorialPlan& plan : TutorialManager::Instance()->tutorialPlans) {
    const Transform* words = plan.tutorialAnim->transform()->Find("Words");
    if (!words) continue;  // a hand alone, as the sorting step's colour hint
    const Text* text = words->GetComponent<Text>();
    // Lays the words out again with the banner's own text settings and rectangle, so a longer
    // wording, a larger font or a narrower box can each make this fail. There is one width for
    // each line, hence the expected count of one.
    const TextLayout layout = LayoutText(Font::DefaultText(), text->text, text->settings(),
                                         words->gameObject()->GetComponent<RectTransform>()->rect());
    EXPECT_EQ(layout.lineWidths.size(), 1u) << text->text;
  }
}

// The caption under a step says what its banner says, in the same words.
TEST_F(TutorialTest, StepCaptionsUseTheirBannersWords) {
  // Wielding and PinataWielding share one banner, so a change to its words has to be carried into
  // the captions of both steps.
  const std::pair<StepName, TutorialMent> kSteps[] = {{StepName::Carving, TutorialMent::HoldToCut},
                                                      {StepName::Melting, TutorialMent::HoldToMelt},
                                                      {StepName::Pouring, TutorialMent::SwipeToPour},
                                                      {StepName::Grinding, TutorialMent::SwerveToSmooth},
                                                      {StepName::BladeCoating, TutorialMent::HoldToDip},
                                                      {StepName::Wielding, TutorialMent::SwerveToCut},
                                                      {StepName::PinataWielding, TutorialMent::SwerveToCut}};
  auto lower = [](std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& [step, ment] : kSteps) {
    const StepPlan* plan = StageManager::Instance()->GetStepPlan(step);
    ASSERT_NE(plan, nullptr) << ToString(step);
    const Text* caption = nullptr;
    // A step may own several scene objects, and a reference among them may be empty, so empty ones
    // are skipped. If more than one has a "Hint" child, the last one found is used.
    for (const Ref<GameObject>& object : plan->sceneObjects)
      if (const Transform* hint = object ? object->transform()->Find("Hint") : nullptr)
        caption = hint->GetComponent<Text>();
    ASSERT_NE(caption, nullptr) << ToString(step);
    const Text* banner = TutorialManager::Instance()
                             ->GetTutorialPlan(ment)
                             ->tutorialAnim->transform()
                             ->Find("Words")
                             ->GetComponent<Text>();
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test that ignores case. A banner "HOLD TO CUT" would accept the caption "Hold to cut the
    // shape" but not "Now hold to cut", for which rfind returns npos.
    EXPECT_EQ(lower(caption->text).rfind(lower(banner->text), 0), 0u)
        << ToString(step) << ": \"" << caption->text << "\" under \"" << banner->text << "\"";
  }
}

}  // namespace
}  // namespace hs
