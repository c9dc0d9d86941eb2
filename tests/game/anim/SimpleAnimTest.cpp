/*
 * Tests SimpleAnim, which shows, hides and idles a UI element by playing curves on its scale,
 * alpha and position, and SimpleAnimParent, which passes requests on to a whole sub-tree. Elements
 * are built with their plans in place and come to rest in the hidden look when they wake. SetAnim
 * then starts a show or hide, Frames advances it in steps of 0.02 s, and isOn and isAnimChanging
 * tell the requested state from the running motion. Expected values come from the curve clock,
 * which grows by frame time times speed and finishes at 1.
 */
#include "game/anim/SimpleAnim.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/anim/SimpleAnimParent.h"
#include "tests/game/anim/UiAnimFixture.h"

namespace hs {
namespace {

using testing::Curve;
using testing::FadePlans;
using testing::Plan;
using Situation = AnimCurv_SituationEnum;
using ControlThing = AnimCurv_ControlThingEnum;

// Pops in by scale (0.25 s) and out again; the plans most panels use.
std::vector<AnimCurvPlan> PopPlans(float onFrom = 0.f) {
  // onFrom changes just the start of the show; the hide still ends at 0. A value such as 0.2
  // therefore separates "start of the On curve" from "resting hidden".
  return {Plan(Situation::On, {Curve(ControlThing::LocalScale, onFrom, 1, 4)}),
          Plan(Situation::Off, {Curve(ControlThing::LocalScale, 1, 0, 4)})};
}

class SimpleAnimTest : public testing::UiAnimTest {
 protected:
  // One axis is enough, because a scale curve writes the same value to x and y.
  static float ScaleOf(const SimpleAnim* anim) { return anim->transform()->localScale().x; }
  // Frames until the running show or hide ends, at most `limit`.
  int FramesUntilSettled(const SimpleAnim* anim, int limit = 200) {
    // The limit keeps an animation that never settles from hanging the test. Reaching it is not
    // reported here: the caller's next expectation has to notice.
    int frames = 0;
    while (anim->isAnimChanging && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(SimpleAnimTest, ControlThingsDriveTheGraphicOrTheTransform) {
  SimpleAnim* element = AddAnimBox("Element", {});
  // No graphic on this one, so position goes to the transform's local position and alpha has
  // nothing to act on.
  auto* bare = scene.CreateGameObject("Bare")->AddComponent<SimpleAnim>();
  bare->transform()->SetLocalPosition({1, 2, 3});
  struct Case {
    const char* name;
    SimpleAnim* anim;
    ControlThing thing;
    // readBack differs from value where the write has no effect: z on a graphic reads 0, and alpha
    // without a graphic reads 1.
    float value, readBack;
  } cases[] = {
      {"scale", element, ControlThing::LocalScale, 0.5f, 0.5f},
      {"alpha", element, ControlThing::Alpha, 0.25f, 0.25f},
      {"anchored x", element, ControlThing::PositionX, 40, 40},
      {"anchored y", element, ControlThing::PositionY, -30, -30},
      {"z of a graphic is left alone", element, ControlThing::PositionZ, 7, 0},
      {"alpha without a graphic", bare, ControlThing::Alpha, 0.25f, 1},
      {"local x", bare, ControlThing::PositionX, 5, 5},
      {"local z", bare, ControlThing::PositionZ, 7, 7},
  };
  // The cases share two objects and their writes add up, which is what the checks after the loop
  // rely on. The bare object began at (1, 2, 3) and had x and z written, so it ends at (5, 2, 7).
  for (const Case& c : cases) {
    c.anim->MakeAnimCurvTr(c.thing, c.value);
    EXPECT_FLOAT_EQ(c.anim->GetNowStandardValue(c.thing), c.readBack) << c.name;
  }
  EXPECT_EQ(element->transform()->localScale(), Vector3(0.5f, 0.5f, 1.f)) << "z stays 1";
  EXPECT_FLOAT_EQ(element->img->color.a, 0.25f);
  EXPECT_EQ(element->GetComponent<RectTransform>()->anchoredPosition(), Vector2(40, -30));
  EXPECT_EQ(element->transform()->localPosition().z, 0.f);
  EXPECT_EQ(bare->transform()->localPosition(), Vector3(5, 2, 7));
}

TEST_F(SimpleAnimTest, TextIsTheGraphicBeforeTheImage) {
  SimpleAnim* element = AddAnimBox("Label", {});
  auto* text = element->gameObject()->AddComponent<Text>();
  // The Text was added after the element woke, when its graphic had already been looked up.
  // Without this refresh the alpha would still go to the image.
  element->PreviewAnimStart(Situation::On, 0.f);  // refreshes the references
  element->MakeAnimCurvTr(ControlThing::Alpha, 0.5f);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_FLOAT_EQ(element->img->color.a, 1.f);
}

TEST_F(SimpleAnimTest, RestingLooksAtWakeAndAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<AnimCurvPlan> plans;
    // Scale in the hidden and shown looks. With an Off plan the hidden look is the end of the Off
    // curve, 0, and not the 0.2 where the On curve starts. Without one, the start and end of the
    // remaining plan are used.
    float hidden, shown;
  } cases[] = {
      {"On and Off: the two ends of the Off curves", PopPlans(0.2f), 0.f, 1.f},
      {"only On: the two ends of the On curves",
       {Plan(Situation::On, {Curve(ControlThing::LocalScale, 0.2f, 1, 4)})},
       0.2f,
       1.f},
      {"only After", {Plan(Situation::After, {Curve(ControlThing::LocalScale, 0.5f, 0.8f, 4)})}, 0.5f, 0.8f},
  };
  for (Case& c : cases) {
    SimpleAnim* anim = AddAnimBox(c.name, c.plans);
    // Read before any request, so this is the look taken on waking.
    EXPECT_FLOAT_EQ(ScaleOf(anim), c.hidden) << c.name;
    EXPECT_FALSE(anim->isOn) << c.name;
    // SetEndStatus and SetStartStatus jump straight to a look, so no frame has to run between the
    // checks.
    anim->SetEndStatus();
    EXPECT_FLOAT_EQ(ScaleOf(anim), c.shown) << c.name;
    EXPECT_TRUE(anim->isOn) << c.name;
    anim->SetStartStatus();
    EXPECT_FLOAT_EQ(ScaleOf(anim), c.hidden) << c.name;
  }
}

TEST_F(SimpleAnimTest, BakeStoresCurveEndsAndTheShownValueOfEverythingElse) {
  std::vector<AnimCurvPlan> plans = PopPlans(0.2f);
  // Speed 0 is given on purpose, to see it replaced during the bake.
  plans[0].animCurvInfos.push_back(Curve(ControlThing::Alpha, 0.f, 1.f, 0.f));
  SimpleAnim* anim = AddAnimBox("Card", plans, {40, 0});
  const AnimCurvPlan& on = *anim->GetAnimCurvPlan(Situation::On);
  // One entry for each control thing, stored so that the index equals the enum value. The checks
  // below depend on it: 0 is scale, 1 is alpha and 2 is x.
  ASSERT_EQ(on.standardValues_start.size(), 5u);
  ASSERT_EQ(on.standardValues_end.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(on.standardValues_start[i].controlThingEnums), i);
  EXPECT_FLOAT_EQ(on.standardValues_start[0].standardValue, 0.2f) << "scale curve at 0";
  EXPECT_FLOAT_EQ(on.standardValues_end[0].standardValue, 1.f) << "scale curve at 1";
  EXPECT_FLOAT_EQ(on.standardValues_start[1].standardValue, 0.f) << "alpha curve at 0";
  // The plan has no x curve, so the bake takes the 40 at which the box was placed.
  EXPECT_FLOAT_EQ(on.standardValues_start[2].standardValue, 40.f) << "no x curve: the shown x";
  EXPECT_FLOAT_EQ(on.animCurvInfos[1].playSpeedPerone, 3.f) << "speed 0 becomes 3";
  EXPECT_FLOAT_EQ(on.animCurvInfos[0].playSpeedPerone, 4.f);
}

TEST_F(SimpleAnimTest, ShowWritesStartValuesAtOnceThenPlaysTheCurvesFrameByFrame) {
  SimpleAnim* anim = AddAnimBox("Card", PopPlans(0.2f));
  anim->SetAnim(true, false);
  EXPECT_TRUE(anim->isOn);
  EXPECT_TRUE(anim->isAnimChanging);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 0.2f) << "the plan's start values at the call";
  Frames(1);
  // One frame moves the clock by 0.02 x 4 = 0.08, giving a scale of 0.2 + 0.8 x 0.08 = 0.264.
  EXPECT_NEAR(ScaleOf(anim), 0.2f + 0.8f * 0.08f, 1e-4f) << "clock += dt x speed";
  Frames(5);
  EXPECT_NEAR(ScaleOf(anim), 0.2f + 0.8f * 0.48f, 1e-4f);
  // The clock needs 1 / 0.08 = 12.5 frames, so the show ends in frame 13; six have already run.
  EXPECT_EQ(FramesUntilSettled(anim), 7);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f) << "past 1 the curve holds its last key";
  EXPECT_TRUE(anim->isOn);
}

TEST_F(SimpleAnimTest, ACurveLastsOneOverItsSpeed) {
  // Speed 0 stands for the default of 3, hence a third of a second.
  struct Case {
    float speed, seconds;
  } cases[] = {{0.f, 1.f / 3.f}, {2.f, 0.5f}, {4.f, 0.25f}};
  for (const Case& c : cases) {
    SimpleAnim* anim =
        AddAnimBox("Card", {Plan(Situation::On, {Curve(ControlThing::LocalScale, 0, 1, c.speed)}),
                            Plan(Situation::Off, {Curve(ControlThing::LocalScale, 1, 0, 4)})});
    anim->SetAnim(true, false);
    // An animation ends on a whole frame, so it may overrun by up to one: speed 4 takes 13 frames,
    // 0.26 s instead of 0.25 s.
    EXPECT_NEAR(FramesUntilSettled(anim) * kDt, c.seconds, kDt + 1e-4f) << "speed " << c.speed;
  }
}

TEST_F(SimpleAnimTest, WholeSecondDelayHoldsTheStartValues) {
  std::vector<AnimCurvPlan> plans = PopPlans(0.2f);
  // The delay is counted in seconds and comes on top of the curve's own time. The start values are
  // written before the wait, not after it.
  plans[0].onDelaySec = 1;
  SimpleAnim* anim = AddAnimBox("Card", plans);
  anim->SetAnim(true, false);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 0.2f);
  Frames(48);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 0.2f) << "still waiting at 0.96 s";
  // This makes 52 frames, or 1.04 s, just past the delay.
  Frames(4);
  EXPECT_GT(ScaleOf(anim), 0.2f) << "moving after 1 s";
}

TEST_F(SimpleAnimTest, SmoothShowBlendsToTheStartValuesFirst) {
  SimpleAnim* anim = AddAnimBox("Card", PopPlans(0.2f));  // rests hidden at scale 0
  Frames(1);                                              // a smoothed frame time to blend with
  anim->SetAnim(true, true);
  // The blend covers the way from the resting 0 to the start value 0.2 in 0.15 s. One step of 0.02
  // s gives 0.2 x 0.02 / 0.15, about 0.027.
  EXPECT_NEAR(ScaleOf(anim), 0.2f * 0.02f / 0.15f, 1e-4f) << "first blend step in the call";
  Frames(3);
  EXPECT_LT(ScaleOf(anim), 0.2f) << "still blending towards 0.2";
  Frames(5);  // past 0.15 s the start values are written and the curve starts
  EXPECT_GT(ScaleOf(anim), 0.2f);
  FramesUntilSettled(anim);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f);
}

TEST_F(SimpleAnimTest, RepeatedRequests) {
  // The two differ in having an Off plan, and that decides what a second show request does.
  SimpleAnim* popUp = AddAnimBox("PopUp", PopPlans());
  SimpleAnim* onlyOn =
      AddAnimBox("Prompt", {Plan(Situation::On, {Curve(ControlThing::LocalScale, 0, 1, 4)})});
  for (SimpleAnim* anim : {popUp, onlyOn}) {
    anim->SetAnim(true, false);
    FramesUntilSettled(anim);
  }
  popUp->SetAnim(true, false);
  EXPECT_FLOAT_EQ(ScaleOf(popUp), 1.f) << "shown with an Off plan: ignored";
  EXPECT_FALSE(popUp->isAnimChanging);
  // With no Off plan nothing could hide the element again, so the end of its show resets isOn.
  // That is why the next request is not taken for a repeat.
  EXPECT_FALSE(onlyOn->isOn) << "an only-On element is ready to play again";
  onlyOn->SetAnim(true, false);
  EXPECT_FLOAT_EQ(ScaleOf(onlyOn), 0.f) << "replays from its start";
  EXPECT_TRUE(onlyOn->isAnimChanging);
}

TEST_F(SimpleAnimTest, HideDuringShowStartsFromTheOffStartValuesAtOnce) {
  SimpleAnim* anim = AddAnimBox("Card", PopPlans());
  anim->SetAnim(true, false);
  Frames(3);
  // Three frames put the clock at 0.24, so the scale is still low and the jump to 1 in the next
  // step cannot be mistaken for progress of the show.
  ASSERT_LT(ScaleOf(anim), 0.5f);
  anim->SetAnim(false, false);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f) << "the Off curves start at 1";
  EXPECT_FALSE(anim->isOn);
  FramesUntilSettled(anim);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 0.f);
}

TEST_F(SimpleAnimTest, InactiveElementIgnoresRequests) {
  SimpleAnim* anim = AddAnimBox("Card", PopPlans());
  anim->gameObject()->SetActive(false);
  // The request is dropped, not stored: neither flag changes and the scale stays at the hidden
  // value.
  anim->SetAnim(true, false);
  EXPECT_FALSE(anim->isOn);
  EXPECT_FALSE(anim->isAnimChanging);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 0.f);
}

TEST_F(SimpleAnimTest, MissingPlansSkipToTheEndState) {
  // The capture has to exist before the element is built, because the message is logged while it
  // wakes.
  LogCapture capture;
  // On and After but no Off: the resting looks have no plan to take.
  SimpleAnim* noOff =
      AddAnimBox("NoOff", {Plan(Situation::On, {Curve(ControlThing::Alpha, 0, 1, 4)}),
                           Plan(Situation::After, {Curve(ControlThing::PositionY, 0, 10, 1)})});
  EXPECT_TRUE(capture.Contains("NoOff 이 이상"));
  SimpleAnim* noOn = AddAnimBox("NoOn", {Plan(Situation::Off, {Curve(ControlThing::Alpha, 1, 0, 4)})});
  // Without an On plan the state changes during the call and no animation runs. The hide of the
  // element without an Off plan, further down, behaves the same way.
  noOn->SetAnim(true, false);
  EXPECT_TRUE(noOn->isOn);
  EXPECT_FALSE(noOn->isAnimChanging) << "nothing to play";
  noOff->SetAnim(true, false);
  FramesUntilSettled(noOff);
  noOff->SetAnim(false, false);
  EXPECT_FALSE(noOff->isOn);
  EXPECT_FALSE(noOff->isAnimChanging);
}

// How the After plan is set up to loop, and whether the element should idle once it is shown.
struct LoopCase {
  const char* name;
  bool useInfiniteLoop;
  int loopingCount;
  bool idles;
};

class SimpleAnimAfterLoop : public SimpleAnimTest, public ::testing::WithParamInterface<LoopCase> {};

// While shown the idle loop repeats whatever loopingCount says; the count only decides whether it
// starts.
TEST_P(SimpleAnimAfterLoop, IdlesWhileShown) {
  std::vector<AnimCurvPlan> plans = PopPlans();
  // The After plan drives y, which the show and hide curves leave alone, so movement in y can come
  // only from the idle loop.
  plans.push_back(Plan(Situation::After, {Curve(ControlThing::PositionY, 0, 50, 2)}));  // 0.5 s a cycle
  plans.back().useInfiniteLoop = GetParam().useInfiniteLoop;
  plans.back().loopingCount = GetParam().loopingCount;
  SimpleAnim* anim = AddAnimBox("Prompt", plans);
  auto* rect = anim->GetComponent<RectTransform>();
  anim->SetAnim(true, false);
  FramesUntilSettled(anim);
  float highest = 0.f;
  int restarts = 0;
  float last = rect->anchoredPosition().y;
  for (int i = 0; i < 150; ++i) {  // 3 s: six cycles
    Frames(1);
    const float y = rect->anchoredPosition().y;
    highest = std::max(highest, y);
    // y climbs by 2 a frame within a cycle (0.04 x 50), so a drop marks the start of a new one.
    restarts += y < last ? 1 : 0;
    last = y;
  }
  // A cycle climbs to about 50, so 40 leaves room for sampling frame by frame. In the same way
  // five restarts are asked for although about six cycles fit. The "neither" case has to miss both
  // marks.
  EXPECT_EQ(highest > 40.f, GetParam().idles);
  EXPECT_EQ(restarts >= 5, GetParam().idles) << "each cycle starts again at the curve's start";
  anim->SetAnim(false, false);
  // Taken after the hide request, so a value written by the call itself is not counted as idling.
  const float stopped = rect->anchoredPosition().y;
  Frames(5);
  EXPECT_EQ(rect->anchoredPosition().y, stopped) << "hiding ends the idle loop";
}

// The counted case asks for 3 loops yet must still be running after six cycles.
INSTANTIATE_TEST_SUITE_P(Plans, SimpleAnimAfterLoop,
                         ::testing::Values(LoopCase{"infinite", true, 0, true},
                                           LoopCase{"counted", false, 3, true},
                                           LoopCase{"neither", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleAnimTest, OnlyAfterElementIdlesFromTheSceneStart) {
  // With nothing but an After plan there is no show to wait for: the element turns itself on and
  // idles without a SetAnim call.
  AnimCurvPlan bob = Plan(Situation::After, {Curve(ControlThing::PositionY, 0, 50, 2)});
  bob.useInfiniteLoop = true;
  SimpleAnim* anim = AddAnimBox("Hand", {bob});
  auto* rect = anim->GetComponent<RectTransform>();
  Frames(5);
  EXPECT_TRUE(anim->isOn);
  // The clock gains 0.02 x 2 = 0.04 a frame, so five frames bring y to 0.2 x 50 = 10.
  EXPECT_NEAR(rect->anchoredPosition().y, 5 * 0.04f * 50, 1e-3f) << "a step in each frame from the first";
}

class SimpleAnimButtonTest : public SimpleAnimTest {
 protected:
  SimpleAnimButtonTest() {
    GameObject* object = AddBox("Next", {0, 0}, {300, 200})->gameObject();
    // Inactive during set-up, so that the Button and the plans are already there when SimpleAnim
    // wakes.
    object->SetActive(false);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = object->GetComponent<Image>();
    button->onClick.AddListener([this] { ++clicks; });
    anim = object->AddComponent<SimpleAnim>();
    anim->animCurvPlans = FadePlans();
    object->SetActive(true);
  }
  // Returns the clicks gained by one tap, not the running total. A call advances the scene by two
  // frames, which also moves a running animation on.
  int TapAndCount() {
    const int before = clicks;
    script.Tap(nextFrame(), kCentre);
    Frames(2);
    return clicks - before;
  }
  SimpleAnim* anim = nullptr;
  int clicks = 0;
};

TEST_F(SimpleAnimButtonTest, PressesOnlyOnceShown) {
  EXPECT_EQ(TapAndCount(), 0) << "hidden";
  anim->SetAnim(true, false);
  EXPECT_EQ(TapAndCount(), 0) << "showing";
  // The tap above used up two frames; this makes sure they did not finish the show, or the zero
  // would prove nothing about "showing".
  ASSERT_TRUE(anim->isAnimChanging);
  FramesUntilSettled(anim);
  EXPECT_EQ(TapAndCount(), 1) << "shown";
  anim->SetAnim(false, false);
  EXPECT_EQ(TapAndCount(), 0) << "hiding";
  FramesUntilSettled(anim);
  EXPECT_EQ(TapAndCount(), 0) << "hidden again";
  // The instant change must open the button too, with no animation ending to do it.
  anim->SetEndStatus();
  EXPECT_EQ(TapAndCount(), 1) << "instant show";
}

TEST_F(SimpleAnimTest, ReversedCopyMirrorsKeyValues) {
  AnimationCurve bounce;
  // An uneven curve with an overshoot, so that reversing the values can be told from mirroring the
  // times or taking 1 - value.
  bounce.AddKey(0.f, 0.f);
  bounce.AddKey(0.25f, 1.2f);
  bounce.AddKey(1.f, 1.f);
  // The 0.5 and the 4 are there to be cleared: the copy is expected to have both its clock and its
  // speed at 0.
  SimpleAnim* anim =
      AddAnimBox("Card", {Plan(Situation::On, {{ControlThing::LocalScale, bounce, 0.5f, 4.f}})});
  anim->CopyAnimCurvPlanReversed();
  const AnimCurvPlan* off = anim->GetAnimCurvPlan(Situation::Off);
  ASSERT_NE(off, nullptr);
  ASSERT_EQ(off->animCurvInfos.size(), 1u);
  const AnimCurvInfo& copy = off->animCurvInfos[0];
  ASSERT_EQ(copy.animCurv.length(), 3);
  // Key times stay in place and the values run backwards: 0, 1.2, 1 becomes 1, 1.2, 0.
  const float times[] = {0.f, 0.25f, 1.f}, values[] = {1.f, 1.2f, 0.f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(copy.animCurv.keys()[i].time, times[i]);
    EXPECT_FLOAT_EQ(copy.animCurv.keys()[i].value, values[i]);
  }
  EXPECT_EQ(copy.deltimePerone, 0.f);
  EXPECT_EQ(copy.playSpeedPerone, 0.f);
  // Replaces the reversed plan with an unreversed copy. The result is read through the pointer
  // obtained earlier, so the Off plan has to be overwritten in place, not erased and added again.
  anim->ReplaceAnimPlan(Situation::On, Situation::Off, false);
  EXPECT_FLOAT_EQ(off->animCurvInfos[0].animCurv.keys()[2].value, 1.f) << "a plain copy keeps the values";
}

TEST_F(SimpleAnimTest, CopiedTemplateAnimatesItsOwnElement) {
  SimpleAnim* original = AddAnimBox("Card", PopPlans());
  // Copied while inactive, as a template would be, so the copy wakes on its own at
  // SetActive(true). If it kept the original's references, the show would move the original, whose
  // scale is checked last.
  original->gameObject()->SetActive(false);
  GameObject* copy = Instantiate(original->gameObject(), root->transform());
  copy->SetActive(true);
  auto* anim = copy->GetComponent<SimpleAnim>();
  anim->SetAnim(true, false);
  FramesUntilSettled(anim);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f);
  EXPECT_FLOAT_EQ(ScaleOf(original), 0.f);
}

TEST_F(SimpleAnimTest, DeactivatedMidwaySettlesInTheRequestedState) {
  SimpleAnim* showing = AddAnimBox("Showing", PopPlans());
  SimpleAnim* hiding = AddAnimBox("Hiding", PopPlans());
  // Begins shown, so that the hide below is a real change.
  hiding->SetEndStatus();
  showing->SetAnim(true, false);
  hiding->SetAnim(false, false);
  // 0.06 s into animations of 0.25 s, so both are still under way when the page goes off.
  Frames(3);
  root->SetActive(false);  // the page is switched off while its elements animate
  root->SetActive(true);
  // The interrupted elements must not stay half-way: each lands on the end of what was last asked
  // of it.
  EXPECT_FLOAT_EQ(ScaleOf(showing), 1.f);
  EXPECT_FALSE(showing->isAnimChanging);
  EXPECT_FLOAT_EQ(ScaleOf(hiding), 0.f);
  showing->SetAnim(false, false);
  EXPECT_TRUE(showing->isAnimChanging) << "takes requests again";
}

TEST_F(SimpleAnimTest, DestroyedWhileAnimating) {
  SimpleAnim* anim = AddAnimBox("Card", PopPlans());
  anim->SetAnim(true, false);
  Frames(2);
  Destroy(anim->gameObject());
  // Frames go on after the destruction so that an animation still running on the dead element
  // would show itself.
  Frames(3);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

class SimpleAnimParentTest : public SimpleAnimTest {
 protected:
  SimpleAnimParentTest() {
    GameObject* object = AddBox("Panel", {0, 0}, {1080, 1920})->gameObject();
    parent = object->AddComponent<SimpleAnimParent>();
    // Title and Row sit directly below the panel and Coin below Row, so a fan-out that stopped at
    // direct children, or at the first SimpleAnim found, would miss Coin. The parent component was
    // added before them and so cannot rely on a list made at that moment.
    own = AddAnimBox("Title", PopPlans(), {0, 300}, {300, 100}, object->transform());
    row = AddAnimBox("Row", PopPlans(), {0, 0}, {600, 200}, object->transform());
    deep = AddAnimBox("Coin", PopPlans(), {0, 0}, {100, 100}, row->transform());
  }
  SimpleAnimParent* parent = nullptr;
  SimpleAnim *own = nullptr, *row = nullptr, *deep = nullptr;
};

TEST_F(SimpleAnimParentTest, FansOutToTheWholeSubTree) {
  EXPECT_FALSE(parent->GetComponent<Image>()->raycastTarget) << "the backdrop lets touches through";
  parent->SetAnimAllChildren(true);
  for (SimpleAnim* anim : {own, row, deep}) EXPECT_TRUE(anim->isOn && anim->isAnimChanging) << anim->name();
  // 0.4 s, enough for the 0.25 s shows to finish before the hide.
  Frames(20);
  parent->SetAnimAllChildren(false);
  for (SimpleAnim* anim : {own, row, deep}) EXPECT_FALSE(anim->isOn) << anim->name();
  // No frame has run since the hide, whose curves start at 1. Baking at this point must not push
  // the elements to their hidden scale; SetStartStatusAllChildren does that next.
  parent->BakeAllChildren();
  for (SimpleAnim* anim : {own, row, deep}) EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f) << anim->name();
  parent->SetStartStatusAllChildren();
  for (SimpleAnim* anim : {own, row, deep}) EXPECT_FLOAT_EQ(ScaleOf(anim), 0.f) << anim->name();
}

}  // namespace
}  // namespace hs
