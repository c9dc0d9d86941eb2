/*
 * Drives an object between its On, Off and After looks and checks scale, colour, position and
 * button input on the way. Each animation is authored on an inactive object, where its plans are
 * filled from the current look and edited, and waking it then jumps to Off. From there SetAnim
 * takes the wanted state and whether to blend, and the tests step frames of 0.02 s, so a blend of
 * 1 s lasts about 50 frames. The last test switches a whole group of children through their
 * parent.
 */
#include "game/anim/TamsoAnim.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventTrigger.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/TamsoAnimParent.h"
#include "tests/game/anim/UiAnimFixture.h"

namespace hs {
namespace {

class TamsoAnimTest : public testing::UiAnimTest {
 protected:
  // Authored on the inactive object as content is: default plans from the current look, edited,
  // then woken (which jumps it to Off).
  TamsoAnim* Author(GameObject* object, const std::function<void(TamsoAnim&)>& edit = {}) {
    // The object must be inactive before the component is added, or it would wake before its plans
    // exist. The edit comes before waking too, so an edited Off plan is the look it wakes in.
    object->SetActive(false);
    auto* anim = object->AddComponent<TamsoAnim>();
    anim->InitializeTamsoAnim();
    if (edit) edit(*anim);
    object->SetActive(true);
    return anim;
  }
  // A 3D object whose On look is scale 1, blended linearly over 1 s.
  TamsoAnim* AuthorProp(const std::function<void(TamsoAnim&)>& edit = {}) {
    return Author(scene.CreateGameObject("Prop"), [&edit](TamsoAnim& anim) {
      // The default curves ease out. With Linear the scale follows time evenly, so 10 frames of
      // the On blend give about 0.2 and the tests can work out their numbers.
      for (AnimPlan* plan : {&anim.animPlan_on, &anim.animPlan_off})
        plan->animationSetting.transitionCurvName = CurvName::Linear;
      if (edit) edit(anim);
    });
  }
  static float ScaleOf(const TamsoAnim* anim) { return anim->transform()->localScale().x; }
  // Counts the frames until playing stops. The limit, 400 frames or 8 s, ends the loop for an
  // animation that keeps swinging and would otherwise hang the test.
  int FramesWhilePlaying(const TamsoAnim* anim, int limit = 400) {
    int frames = 0;
    while (anim->IsPlaying() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(TamsoAnimTest, DefaultPlansFromTheCurrentLook) {
  LogCapture capture;
  GameObject* prop = scene.CreateGameObject("Prop");
  // A position other than zero shows that the plans copy it from the object and don't start from a
  // default.
  prop->transform()->SetLocalPosition({1, 2, 3});
  prop->SetActive(false);
  auto* anim = prop->AddComponent<TamsoAnim>();
  anim->InitializeTamsoAnim();
  EXPECT_TRUE(capture.Contains("Reset"));
  EXPECT_FALSE(anim->isRuntime);
  struct Case {
    const AnimPlan& plan;
    AnimStatus status;
    float scale, seconds;
    CurvName curve;
  } cases[] = {{anim->animPlan_on, AnimStatus::On, 1.f, 1.f, CurvName::EaseOut},
               {anim->animPlan_off, AnimStatus::Off, 0.f, 0.5f, CurvName::EaseOut},
               {anim->animPlan_after, AnimStatus::After, 1.05f, 2.f, CurvName::Mountain}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.plan.animStatus, c.status);
    EXPECT_EQ(c.plan.animationData.trData.localScale, Vector3(c.scale));
    EXPECT_EQ(c.plan.animationData.trData.localPos, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(c.plan.AnimTotalSec(), c.seconds);
    EXPECT_EQ(c.plan.animationSetting.transitionCurvName, c.curve);
    // Equal key counts show that the standard curve was filled in along with its name. The lookup
    // by number needs the standard plans to stand in the order of the CurvName values.
    EXPECT_EQ(c.plan.animationSetting.nowTransitionCurv.keys().size(),
              MakeStandardCurvePlans()[static_cast<size_t>(c.curve)].animCurv.keys().size());
    EXPECT_EQ(c.plan.animationSetting.animDelaySec, 0.f);
    EXPECT_EQ(c.plan.animationSetting.playSpeed, 1.f);
  }
  prop->SetActive(true);
  EXPECT_TRUE(anim->isRuntime);
  EXPECT_EQ(anim->nowAnimStatus, AnimStatus::Off);
  EXPECT_EQ(ScaleOf(anim), 0.f) << "wakes in its Off look";
}

// seconds is the expected playing time, delay + total / speed. name becomes part of the gtest
// name, so it may hold only letters, digits and underscores.
struct TimingCase {
  const char* name;
  float delaySec, playSpeed, seconds;
};

class TamsoAnimTiming : public TamsoAnimTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TamsoAnimTiming, DelayThenBlendOfTotalOverSpeed) {
  TamsoAnim* anim = AuthorProp([](TamsoAnim& a) {
    a.animPlan_on.animationSetting.animDelaySec = GetParam().delaySec;
    a.animPlan_on.animationSetting.playSpeed = GetParam().playSpeed;
  });
  anim->SetAnim(true, true);
  // This holds for the delayed case too: the status is already On while the 0.5 s wait has yet to
  // pass.
  EXPECT_EQ(anim->nowAnimStatus, AnimStatus::On) << "the state changes when the plan starts";
  const int frames = FramesWhilePlaying(anim);
  // For the delayed case 0.5 + 1 / 1 = 1.5 s, about 75 frames. The count is in whole frames, so it
  // may be off by one.
  EXPECT_NEAR(frames * kDt, GetParam().seconds, kDt + 1e-4f);
  EXPECT_FLOAT_EQ(ScaleOf(anim), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Settings, TamsoAnimTiming,
                         ::testing::Values(TimingCase{"plain", 0.f, 1.f, 1.f},
                                           TimingCase{"double_speed", 0.f, 2.f, 0.5f},
                                           TimingCase{"delayed", 0.5f, 1.f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TamsoAnimTest, DelayKeepsTheLookThenJumpsToTheCurveStart) {
  TamsoAnim* anim = AuthorProp([](TamsoAnim& a) {
    TamsoAnimationSetting& on = a.animPlan_on.animationSetting;
    on.animDelaySec = 0.5f;
    // Without this flag the curve set below would give way to the named Linear one, which starts
    // at 0 and not at 0.5.
    on.useCustomTransitionCurv = true;
    on.nowTransitionCurv = AnimationCurve::Linear(0, 0.5f, 1, 1);
  });
  anim->SetAnim(true, true);
  // The delay of 0.5 s is 25 frames, so frame 24 still waits and frame 26 is in the blend. The
  // curve then gives 0.5 plus 0.01 for each frame passed, well under the 0.6 allowed below.
  Frames(24);
  EXPECT_EQ(ScaleOf(anim), 0.f) << "the Off look during the delay";
  Frames(2);
  EXPECT_GE(ScaleOf(anim), 0.5f) << "the custom curve, kept instead of the named one, starts halfway";
  EXPECT_LT(ScaleOf(anim), 0.6f);
}

// Without blending, the look is the curve's end value applied between the old look and the plan's.
// Going from scale 0 to 1, a curve that ends at 0.5 leaves the scale at 0.5.
TEST_F(TamsoAnimTest, SkippedBlendsApplyTheCurveEnd) {
  TamsoAnim* plain = AuthorProp();
  TamsoAnim* shortCurve = AuthorProp([](TamsoAnim& a) {
    a.animPlan_on.animationSetting.useCustomTransitionCurv = true;
    a.animPlan_on.animationSetting.nowTransitionCurv = AnimationCurve::Linear(0, 0, 1, 0.5f);
  });
  TamsoAnim* withAfter = AuthorProp([](TamsoAnim& a) { a.useAfterAnim = true; });
  for (TamsoAnim* anim : {plain, shortCurve, withAfter}) anim->SetAnim(true, false);
  EXPECT_EQ(ScaleOf(plain), 1.f);
  EXPECT_FALSE(plain->IsPlaying());
  EXPECT_EQ(ScaleOf(shortCurve), 0.5f) << "a curve ending at 0.5 stops halfway";
  // The skipped On blend leads straight into After within the same call, with no frame needed
  // between.
  EXPECT_EQ(withAfter->nowAnimStatus, AnimStatus::After);
  EXPECT_FLOAT_EQ(ScaleOf(withAfter), 1.f) << "the Mountain curve ends where it began";
  plain->SetAnim(false, false);
  EXPECT_EQ(ScaleOf(plain), 0.f);
  EXPECT_EQ(plain->nowAnimStatus, AnimStatus::Off);
}

TEST_F(TamsoAnimTest, RequestsTowardTheCurrentStateAreIgnored) {
  TamsoAnim* anim = AuthorProp();
  anim->SetAnim(false, true);
  EXPECT_FALSE(anim->IsPlaying()) << "already Off";
  anim->SetAnim(true, true);
  Frames(10);
  // About 0.2 after 10 frames. A restart from Off on the second request would bring the next frame
  // down to about 0.02.
  const float reached = ScaleOf(anim);
  anim->SetAnim(true, true);
  Frames(1);
  EXPECT_GT(ScaleOf(anim), reached) << "the running blend goes on";
  anim->SetAnim(false, true);
  const float from = ScaleOf(anim);
  // The Off blend lasts 0.5 s, so two frames take away about 8 % of the start value. A blend from
  // the full On look would instead jump up to about 0.92, above the value reached.
  Frames(2);
  EXPECT_LT(ScaleOf(anim), from) << "hiding blends from the look reached so far";
  EXPECT_GT(ScaleOf(anim), from * 0.8f);
  FramesWhilePlaying(anim);
  EXPECT_EQ(ScaleOf(anim), 0.f);
}

TEST_F(TamsoAnimTest, DeactivatedMidBlendEndsAtItsTarget) {
  TamsoAnim* anim = AuthorProp();
  anim->SetAnim(true, true);
  Frames(10);
  // The scale is only about 0.2 here. Deactivation finishes the blend at once, so the object isn't
  // left halfway with a status of On.
  anim->gameObject()->SetActive(false);
  EXPECT_EQ(ScaleOf(anim), 1.f);
  // Waking again must not reset the status to Off as the first waking does, or the request to hide
  // would be ignored and nothing would play.
  anim->gameObject()->SetActive(true);
  anim->SetAnim(false, true);
  EXPECT_TRUE(anim->IsPlaying()) << "the next request for the other state plays";
}

TEST_F(TamsoAnimTest, AfterSwingsWhileOnEachCycleFromTheCurveStart) {
  TamsoAnim* anim = AuthorProp([](TamsoAnim& a) { a.useAfterAnim = true; });
  anim->SetAnim(true, true);
  // The On blend takes 50 frames; one more gets the After plan going.
  Frames(51);  // the On blend, then the After cycle starts
  ASSERT_EQ(anim->nowAnimStatus, AnimStatus::After);
  float peak = 0.f;
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (int i = 0; i < 100; ++i) {  // one 2 s cycle
      Frames(1);
      // i = 49 is the 50th frame of the cycle, 1 s into its 2 s, where the Mountain curve is at
      // its top and the scale at 1.05.
      if (i == 49) peak = ScaleOf(anim);
    }
    EXPECT_NEAR(peak, 1.05f, 2e-3f) << "cycle " << cycle << " peaks at the After look";
    EXPECT_NEAR(ScaleOf(anim), 1.f, 2e-3f) << "cycle " << cycle << " swings back";
  }
  EXPECT_TRUE(anim->IsPlaying()) << "the swing never ends by itself";
  anim->SetAnim(true, true);
  EXPECT_EQ(anim->nowAnimStatus, AnimStatus::After) << "switching on while After is ignored";
  // For requests After counts as on: another On is ignored, while Off ends the swing and blends
  // down to 0.
  anim->SetAnim(false, true);
  FramesWhilePlaying(anim);
  EXPECT_EQ(ScaleOf(anim), 0.f);
}

// The kind is chosen from the components present, and where several fit one wins: text before
// image, event trigger before button. For both trigger and button the colour itself is kept in the
// Image beside them.
TEST_F(TamsoAnimTest, ColourFollowsTheKindOfObject) {
  auto ui = [this](const char* name) { return NewUiObject(name, root->transform()); };
  struct Case {
    const char* name;
    GameObject* object;
    TransformType type;
    // A function and not a value, because the colour has to be read from the component after
    // SetColor has run.
    std::function<Color()> stored;
  };
  GameObject* worldText = scene.CreateGameObject("Price");
  worldText->AddComponent<WorldText>();
  GameObject* label = ui("Label");
  label->AddComponent<Text>();
  label->AddComponent<Image>();
  GameObject* trigger = ui("Zone");
  trigger->AddComponent<Image>();
  trigger->AddComponent<Button>();
  trigger->AddComponent<EventTrigger>();
  GameObject* button = ui("Buy");
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  GameObject* raw = ui("Preview");
  raw->AddComponent<RawImage>();
  GameObject* image = ui("Icon");
  image->AddComponent<Image>();
  const Case cases[] = {
      {"3D text", worldText, TransformType::WorldText,
       [&] { return worldText->GetComponent<WorldText>()->color; }},
      {"UI text before image", label, TransformType::UIText,
       [&] { return label->GetComponent<Text>()->color; }},
      {"event trigger before button", trigger, TransformType::EventTrigger,
       [&] { return trigger->GetComponent<Image>()->color; }},
      {"button", button, TransformType::Button, [&] { return button->GetComponent<Image>()->color; }},
      {"raw image", raw, TransformType::RawImg, [&] { return raw->GetComponent<RawImage>()->color; }},
      {"image", image, TransformType::Image, [&] { return image->GetComponent<Image>()->color; }},
  };
  const Color tint(0.9f, 0.5f, 0.2f, 0.75f);
  for (const Case& c : cases) {
    // The components are added before this call, since the kind is settled by the time it returns.
    TamsoAnim* anim = Author(c.object);
    EXPECT_EQ(anim->trType, c.type) << c.name;
    anim->SetColor(tint);
    EXPECT_EQ(c.stored(), tint) << c.name;
    EXPECT_EQ(anim->Color(), tint) << c.name;
  }
  // With no component that holds a colour, the kind is ETC: setting a colour has no effect and
  // reading one gives transparent black.
  TamsoAnim* plain = Author(scene.CreateGameObject("Empty"));
  EXPECT_EQ(plain->trType, TransformType::ETC);
  plain->SetColor(tint);
  EXPECT_EQ(plain->Color(), Color(0, 0, 0, 0));
}

TEST_F(TamsoAnimTest, MeshColourGoesToItsOwnMaterialAtRunTime) {
  auto shared = Material::Create(ShaderKind::Unlit);
  shared->SetColor(Color::White());
  auto meshProp = [&](const char* name) {
    GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    return object;
  };
  TamsoAnim* runtime = Author(meshProp("Runtime"));
  ASSERT_EQ(runtime->trType, TransformType::MeshRend);
  // After waking, a colour change gives the renderer its own material, so other objects that use
  // the shared one keep their look.
  runtime->SetColor(Color(1, 0, 0));
  EXPECT_EQ(shared->color(), Color::White()) << "the shared material is left alone";
  EXPECT_EQ(runtime->Color(), Color(1, 0, 0));
  EXPECT_TRUE(runtime->GetComponent<MeshRenderer>()->HasInstanceMaterial());

  // Author isn't used here because it would wake the object. While isRuntime is still false, the
  // colour is written to the shared material and shows on every renderer that uses it directly.
  GameObject* authored = meshProp("Authored");
  authored->SetActive(false);
  auto* anim = authored->AddComponent<TamsoAnim>();
  anim->InitializeTamsoAnim();  // authoring, before any wake-up
  anim->SetColor(Color(0, 1, 0));
  EXPECT_EQ(shared->color(), Color(0, 1, 0));
}

TEST_F(TamsoAnimTest, UiElementsBlendTheirAnchoredPosition) {
  RectTransform* rect = AddBox("Badge", {100, 50}, {200, 200});
  // For an element with a RectTransform, localPos in a plan stands for the anchored position, with
  // z at 0.
  TamsoAnim* anim = Author(rect->gameObject(), [](TamsoAnim& a) {
    EXPECT_EQ(a.animPlan_on.animationData.trData.localPos, Vector3(100, 50, 0)) << "the anchored position";
    a.animPlan_off.animationData.trData.localPos = {100, -500, 0};
    // The default Off scale is 0. Keeping it at 1 leaves the position as the only difference
    // between the two looks.
    a.animPlan_off.animationData.trData.localScale = Vector3(1);
  });
  EXPECT_EQ(rect->anchoredPosition(), Vector2(100, -500));
  anim->SetAnim(true, true);
  FramesWhilePlaying(anim);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 50));
  EXPECT_EQ(rect->transform()->parent(), root->transform());
}

TEST_F(TamsoAnimTest, ButtonTakesPressesExactlyWhileNotOff) {
  GameObject* object = AddBox("Accept", {0, 0}, {300, 200})->gameObject();
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  TamsoAnim* anim = Author(object, [](TamsoAnim& a) {
    // At the default scale of 0 a tap would miss the button anyway, and the test would pass
    // without the button being blocked at all.
    a.animPlan_off.animationData.trData.localScale = Vector3(1);  // hidden by alpha: still hittable
    a.animPlan_off.animationData.color = Color(1, 1, 1, 0);
  });
  // Returns how many clicks this one tap caused. The script gets the tap for the coming frame, and
  // two frames are run so that press and release can both be handled.
  auto tap = [&] {
    const int before = clicks;
    script.Tap(nextFrame(), kCentre);
    Frames(2);
    return clicks - before;
  };
  EXPECT_EQ(tap(), 0) << "Off";
  anim->SetAnim(true, true);
  // The status turns On within the call, so this tap counts although the button is still almost
  // transparent. The same rule drops the tap below while the button is still almost fully visible.
  EXPECT_EQ(tap(), 1) << "from the moment it starts switching on";
  FramesWhilePlaying(anim);
  anim->SetAnim(false, true);
  EXPECT_EQ(tap(), 0) << "from the moment it starts switching off";
}

TEST_F(TamsoAnimTest, ParentSwitchesEveryActiveChildButTheExcluded) {
  GameObject* panel = AddBox("Panel", {0, 0}, {1080, 1920})->gameObject();
  auto* parent = panel->AddComponent<TamsoAnimParent>();
  auto child = [&](const char* name) { return Author(NewUiObject(name, panel->transform())); };
  TamsoAnim* a = child("A");
  TamsoAnim* excluded = child("Excluded");
  TamsoAnim* sleeping = child("Sleeping");
  // Put to sleep before the parent gathers its children, so it is left out of the list.
  sleeping->gameObject()->SetActive(false);
  // A grandchild of the panel, which shows that the search goes below the direct children.
  TamsoAnim* deep = Author(NewUiObject("Deep", a->transform()));
  parent->tamsoAnimsToExclude = {excluded};

  parent->SetAnimAllChildren(true);
  EXPECT_FALSE(panel->GetComponent<Image>()->raycastTarget);
  // The order is part of the check: an object comes before those below it.
  EXPECT_EQ(parent->nowTamsoAnims, (std::vector<Ref<TamsoAnim>>{a, deep}));
  for (TamsoAnim* anim : {a, deep}) EXPECT_TRUE(anim->IsPlaying() && anim->nowAnimStatus == AnimStatus::On);
  EXPECT_EQ(excluded->nowAnimStatus, AnimStatus::Off) << "an excluded child keeps its state";
  // The blends started above are still running and no frame passes from here on, so each scale
  // below comes from a jump. The Bake call jumps to On and the start-status call back to Off, and
  // the excluded child takes part in neither.
  parent->BakeAllChildren();
  parent->SetStartStatusAllChildren();
  for (TamsoAnim* anim : {a, deep}) EXPECT_EQ(ScaleOf(anim), 0.f) << "jumped to Off";
  parent->BakeAllChildren();
  for (TamsoAnim* anim : {a, deep}) EXPECT_EQ(ScaleOf(anim), 1.f) << "jumped to On";
  EXPECT_EQ(ScaleOf(excluded), 0.f);
}

}  // namespace
}  // namespace hs
