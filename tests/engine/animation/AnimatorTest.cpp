/*
 * Steps a small rig through the Animator and compares bone poses with values worked out by hand.
 * Each test describes states and transitions, installs the controller, sets parameters and then
 * runs frames of 0.25 s. The clips either hold a fixed pose, which makes blend weights readable,
 * or ramp x with time, which makes x a clock. Together the tests cover transitions, parameters,
 * playback speed, bone lookup by path, controller swaps and the place of animation within a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "tests/engine/animation/AnimatorFixture.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using hs::testing::AnimatorTest;
using hs::testing::ExpectSameRotation;
using hs::testing::ExpectVec;
using hs::testing::HoldClip;
using hs::testing::RampClip;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

TEST_F(AnimatorTest, PlaysTheDefaultStateAndLeavesUnanimatedBonesAlone) {
  AnimatorControllerDesc desc;
  desc.states = {{"Other", HoldClip("Other", 9.f)}, {"Ramp", RampClip()}};
  // The default is the second state, so simply starting in the first one would fail.
  desc.defaultState = "Ramp";
  animator->SetController(Make(desc));
  Transform* root = arm->parent();
  root->SetLocalPosition({0, 0, 3});
  // Four frames are 1 s, and the first one already advances time. The ramp then gives arm x = 1
  // and hand z = 2.
  Frames(4);
  EXPECT_EQ(animator->currentStateName(), "Ramp");
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.f);
  ExpectVec(arm->localPosition(), {1, 0, 0});
  ExpectVec(hand->localPosition(), {0, 0, 2});
  // Neither clip has a track for the root, so the position set by code must survive.
  ExpectVec(root->localPosition(), {0, 0, 3});
}

TEST_F(AnimatorTest, CrossfadeHalfwayGivesTheBlendedPose) {
  AnimatorControllerDesc desc;
  desc.parameters = {{"Go", Type::Trigger}};
  desc.states = {{"A", HoldClip("A", 0.f, 0.f)}, {"B", HoldClip("B", 2.f, 90.f)}};
  desc.states[0].transitions = {{"B", {{Mode::If, "Go"}}, 0.5f}};
  animator->SetController(Make(desc));
  Frames(1);
  animator->SetTrigger("Go");
  // The frame that takes the transition also advances the fade: 0.25 s of 0.5 s is weight 0.5, so
  // x is 1 and the yaw 45 degrees. The destination already counts as the current state.
  Frames(1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "B");
  ExpectVec(arm->localPosition(), {1, 0, 0});
  ExpectSameRotation(arm->localRotation(), Euler(0, 45, 0));
  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  ExpectVec(arm->localPosition(), {2, 0, 0});
  ExpectSameRotation(arm->localRotation(), Euler(0, 90, 0));
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
  AnimatorControllerDesc desc;
  desc.parameters = {{"Go", Type::Trigger}, {"Slot", Type::Int}};
  desc.states = {{"A", HoldClip("A", 0.f)}, {"B", HoldClip("B", 2.f)}};
  // Back and forth on the same trigger: were it not consumed, B would leave again at once.
  desc.states[0].transitions = {{"B", {{Mode::If, "Go"}, {Mode::Equals, "Slot", 1.f}}, 0.f}};
  // All conditions of a transition must hold together. Slot decides which way the trigger may
  // lead.
  desc.states[1].transitions = {{"A", {{Mode::If, "Go"}, {Mode::Equals, "Slot", 0.f}}, 0.f}};
  animator->SetController(Make(desc));

  animator->SetTrigger("Go");
  Frames(2);  // the other condition does not hold: nothing fires and the trigger waits
  EXPECT_EQ(animator->currentStateName(), "A");
  animator->SetInteger("Slot", 1);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "B");
  // Slot now allows the way back to A, so only the missing trigger keeps the animator in B.
  animator->SetInteger("Slot", 0);
  Frames(3);
  EXPECT_EQ(animator->currentStateName(), "B");  // consumed by A -> B
  ExpectVec(arm->localPosition(), {2, 0, 0});

  animator->SetTrigger("Go");
  // Slot is still 0, so the trigger would lead to A on the next frame if the reset did not
  // withdraw it first.
  animator->ResetTrigger("Go");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "B");
}

struct ConditionCase {
  std::string name;
  AnimatorParameter parameter;
  AnimatorCondition condition;
  // Sets the parameter on the live animator. It is empty for cases that test the starting value.
  std::function<void(Animator&)> set;
  bool fires;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, DecideTheTransition) {
  const ConditionCase& c = GetParam();
  AnimatorControllerDesc desc;
  desc.parameters = {c.parameter};
  desc.states = {{"A", HoldClip("A", 0.f)}, {"B", HoldClip("B", 2.f)}};
  // With a zero duration, a transition that fires is complete within the single frame below.
  desc.states[0].transitions = {{"B", {c.condition}, 0.f}};
  animator->SetController(Make(desc));
  // Runs after SetController because parameter names are looked up in the installed controller.
  c.set(*animator);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), c.fires ? "B" : "A");
}

// Thresholds are floats even for integer parameters. Greater is strict, so 0.5 against 0.5 does
// not fire. A third value in a parameter is its starting value, and 1 makes a bool start as set.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    ::testing::Values(
        ConditionCase{"IntEquals",
                      {"N", Type::Int},
                      {Mode::Equals, "N", 2.f},
                      [](Animator& a) { a.SetInteger("N", 2); },
                      true},
        ConditionCase{"IntNotEquals",
                      {"N", Type::Int},
                      {Mode::Equals, "N", 2.f},
                      [](Animator& a) { a.SetInteger("N", 3); },
                      false},
        ConditionCase{"IntNotEqual",
                      {"N", Type::Int},
                      {Mode::NotEqual, "N", 2.f},
                      [](Animator& a) { a.SetInteger("N", 3); },
                      true},
        ConditionCase{"IntGreater",
                      {"N", Type::Int},
                      {Mode::Greater, "N", 2.f},
                      [](Animator& a) { a.SetInteger("N", 3); },
                      true},
        ConditionCase{"FloatAtThresholdIsNotGreater",
                      {"F", Type::Float},
                      {Mode::Greater, "F", 0.5f},
                      [](Animator& a) { a.SetFloat("F", 0.5f); },
                      false},
        ConditionCase{"FloatLess",
                      {"F", Type::Float},
                      {Mode::Less, "F", 0.5f},
                      [](Animator& a) { a.SetFloat("F", 0.25f); },
                      true},
        ConditionCase{
            "BoolIf", {"B", Type::Bool}, {Mode::If, "B"}, [](Animator& a) { a.SetBool("B", true); }, true},
        ConditionCase{"BoolIfNotWhileSet",
                      {"B", Type::Bool},
                      {Mode::IfNot, "B"},
                      [](Animator& a) { a.SetBool("B", true); },
                      false},
        ConditionCase{"BoolDefaultSet", {"B", Type::Bool, 1.f}, {Mode::If, "B"}, [](Animator&) {}, true},
        ConditionCase{"TriggerUnset", {"T", Type::Trigger}, {Mode::If, "T"}, [](Animator&) {}, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, AnUnknownOrMistypedParameterIsAWarningAndChangesNothing) {
  AnimatorControllerDesc desc;
  desc.name = "Rig";
  desc.parameters = {{"AnimNum", Type::Int, 1.f}};
  // A state may have no clip at all; only the parameters matter here.
  desc.states = {{"A", nullptr}};
  animator->SetController(Make(desc));
  // The capture has to exist before the setters run, or their warnings would be missed.
  LogCapture log;
  animator->SetInteger("AnimNumber", 4);
  // The name is right but the type is not. The value must not be converted: the integer keeps its
  // starting 1.
  animator->SetFloat("AnimNum", 4.f);
  EXPECT_EQ(animator->GetInteger("AnimNum"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Rig' has no parameter 'AnimNumber'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'AnimNum' of 'Rig' is of type integer, not float"));
}

struct SpeedCase {
  std::string name;
  float parameter;  // the state's speed parameter
  float field;      // the animator's speed
  float expectedX;  // after 1 s
};

class AnimatorSpeed : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesPlayback) {
  const SpeedCase& c = GetParam();
  AnimatorControllerDesc desc;
  desc.parameters = {{"AnimSpeed", Type::Float, 1.f}};
  desc.states = {{"Ramp", RampClip()}};
  desc.states[0].speedParameter = "AnimSpeed";
  animator->SetController(Make(desc));
  animator->SetFloat("AnimSpeed", c.parameter);
  animator->SetSpeed(c.field);
  // After 1 s the ramp's x equals the clip time played, so x reads out the effective speed
  // directly.
  Frames(4);
  ExpectVec(arm->localPosition(), {c.expectedX, 0, 0});
}

// The expected x is the product of the two speeds. Normal gives 1 and not 2, which rules out a
// sum, and either one at zero stops the clock.
INSTANTIATE_TEST_SUITE_P(Sources, AnimatorSpeed,
                         ::testing::Values(SpeedCase{"Normal", 1.f, 1.f, 1.f},
                                           SpeedCase{"ParameterZeroHolds", 0.f, 1.f, 0.f},
                                           SpeedCase{"ParameterTwoDoubles", 2.f, 1.f, 2.f},
                                           SpeedCase{"FieldZeroHolds", 1.f, 0.f, 0.f},
                                           SpeedCase{"FieldTwoDoubles", 1.f, 2.f, 2.f},
                                           SpeedCase{"BothMultiply", 2.f, 2.f, 4.f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, AStateWithoutMotionLetsBonesSettleToRestThenLeavesThemToCode) {
  AnimatorControllerDesc desc;
  desc.parameters = {{"Stop", Type::Trigger}};
  desc.states = {{"Held", HoldClip("Held", 2.f)}, {"Nothing", ClipBuilder::Empty("Nothing")}};
  desc.states[0].transitions = {{"Nothing", {{Mode::If, "Stop"}}, 0.5f}};
  animator->SetController(Make(desc));
  Frames(1);
  animator->SetTrigger("Stop");
  Frames(1);
  ExpectVec(arm->localPosition(), {1, 0.5f, 0});  // halfway from (2, 0, 0) to rest (0, 1, 0)
  // The frame that ends the fade still writes the full rest pose. After that no playing clip has a
  // track for the arm, so the animator stops writing it and the position set by code below stays.
  Frames(1);
  ExpectVec(arm->localPosition(), {0, 1, 0});
  arm->SetLocalPosition({5, 5, 5});
  Frames(2);
  ExpectVec(arm->localPosition(), {5, 5, 5});
}

TEST_F(AnimatorTest, ATransitionDuringACrossfadeStartsFromThePoseShown) {
  AnimatorControllerDesc desc;
  desc.parameters = {{"ToB", Type::Trigger}, {"ToC", Type::Trigger}};
  desc.states = {{"A", HoldClip("A", 0.f)}, {"B", HoldClip("B", 8.f)}, {"C", HoldClip("C", -8.f)}};
  desc.states[0].transitions = {{"B", {{Mode::If, "ToB"}}, 1.f}};
  // This transition belongs to B, which is current from the moment the fade towards it starts, so
  // it can fire before that fade has ended.
  desc.states[1].transitions = {{"C", {{Mode::If, "ToC"}}, 1.f}};
  animator->SetController(Make(desc));
  Frames(1);
  animator->SetTrigger("ToB");
  // Two frames are half of the 1 s fade: halfway from 0 to 8 is 4.
  Frames(2);
  ExpectVec(arm->localPosition(), {4, 0, 0});
  animator->SetTrigger("ToC");
  // The pose on screen is frozen as the new starting point: 4 + 0.25 * (-8 - 4) = 1. Starting from
  // B's own pose would give 8 + 0.25 * (-8 - 8) = 4 and make the arm jump.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "C");
  EXPECT_TRUE(animator->IsInTransition());
  ExpectVec(arm->localPosition(), {1, 0, 0});  // a quarter of the way from 4 to -8
  Frames(3);
  EXPECT_FALSE(animator->IsInTransition());
  ExpectVec(arm->localPosition(), {-8, 0, 0});
}

TEST_F(AnimatorTest, ADestroyedBoneIsSkippedAndANewOneAtItsPathIsPicked) {
  AnimatorControllerDesc desc;
  desc.states = {{"Ramp", RampClip()}};
  animator->SetController(Make(desc));
  Frames(1);
  // Keeps hold of the parent, since the arm it is reached through is about to be destroyed.
  Ref<Transform> root = arm->parent();
  // The hand is gone at once, so the next frame meets a track whose bone no longer exists; the
  // arm's track has to go on regardless.
  DestroyImmediate(hand->gameObject());
  Frames(1);
  ExpectVec(arm->localPosition(), {0.5f, 0, 0});
  Destroy(arm->gameObject());  // at the end of a frame the animator has already posed it in
  // The first of these frames still poses the arm and then removes it; the second runs with
  // neither bone present.
  Frames(2);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->childCount(), 0);

  Transform* newArm = scene.CreateGameObject("Arm", root.Get())->transform();
  newArm->SetLocalPosition({0, 7, 0});
  Frames(1);
  // The clock kept running while the bones were missing: five frames make 1.25 s. The new arm is
  // picked up by its path, without any call on the animator.
  ExpectVec(newArm->localPosition(), {1.25f, 0, 0});
}

TEST_F(AnimatorTest, BonesAreFoundAgainWhenTheHierarchyChanges) {
  AnimatorControllerDesc desc;
  desc.states = {{"Ramp", RampClip()}};
  animator->SetController(Make(desc));
  Frames(1);
  // A rename changes the path, so the track must let go of a bone that is still alive.
  arm->gameObject()->SetName("Elbow");
  Frames(1);
  ExpectVec(arm->localPosition(), {0.25f, 0, 0});  // no longer at "Root/Arm"
  arm->gameObject()->SetName("Arm");
  hand->SetParent(arm->parent(), false);  // "Root/Hand" now: the hand's track finds nothing
  // The hand's track would write z = 1.5 at 0.75 s, so a zero that stays zero shows that the old
  // bone is not being driven.
  hand->SetLocalPosition({0, 0, 0});
  Frames(1);
  // The arm skips from 0.25 to 0.75: the frame spent under the other name still counted as clip
  // time.
  ExpectVec(arm->localPosition(), {0.75f, 0, 0});
  ExpectVec(hand->localPosition(), {0, 0, 0});
}

TEST_F(AnimatorTest, InstallingAnOverrideOnTheSameStateMachineKeepsTheStateTime) {
  AnimatorControllerDesc desc;
  desc.parameters = {{"Kept", Type::Float}};
  desc.states = {{"Play", RampClip("Slot")}, {"Other", HoldClip("Other", 0.f)}};
  const auto base = Make(desc);
  animator->SetController(base);
  animator->SetFloat("Kept", 3.f);
  Frames(4);
  // The override shares the state machine of the base, which is what lets the state, its time and
  // the parameters carry over.
  auto over = std::make_shared<AnimatorOverrideController>(base);
  auto fast = ClipBuilder("Fast")
                  .Position(hs::testing::kArm, {{0.f, {0, 0, 0}}, {1.f, {10, 0, 0}}}, KeyShape::Linear)
                  .Build();
  // The key is the original clip's name, not the state name Play and not the replacement's own
  // name.
  over->SetOverride("Slot", fast);
  animator->SetController(over);
  EXPECT_EQ(animator->currentStateName(), "Play");
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 1.f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Kept"), 3.f);
  Frames(1);
  // Compares addresses, so an equal clip under another object would not pass.
  EXPECT_EQ(animator->currentClip(), fast.get());
  ExpectVec(arm->localPosition(), {10, 0, 0});  // the new clip at 1.25 s, clamped to its end

  // Another state machine starts over.
  AnimatorControllerDesc other;
  other.states = {{"Only", RampClip()}};
  animator->SetController(Make(other));
  // Read before any frame has run: the reset happens in SetController itself. The state plays an
  // equal ramp, so only the change of state machine explains the zero.
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.f);
  EXPECT_EQ(animator->currentStateName(), "Only");
}

TEST_F(AnimatorTest, PosesAreWrittenBeforeLateUpdate) {
  struct Watcher : ComponentT<Watcher> {
    Ref<Transform> arm;
    // The ramp does not give -1, so a hook that never ran fails the checks below.
    float inUpdate = -1.f;
    float inLateUpdate = -1.f;
    void Update() override { inUpdate = arm->localPosition().x; }
    void LateUpdate() override { inLateUpdate = arm->localPosition().x; }
    void VisitRefs(RefVisitor& v) override { v(arm); }
  };
  AnimatorControllerDesc desc;
  desc.states = {{"Ramp", RampClip()}};
  animator->SetController(Make(desc));
  auto* watcher = scene.CreateGameObject("Watcher")->AddComponent<Watcher>();
  watcher->arm = arm;
  Frames(3);
  // In the third frame Update still sees the pose of the second, 0.5, while LateUpdate sees the
  // new one, 0.75. The animator therefore writes between the two.
  EXPECT_FLOAT_EQ(watcher->inUpdate, 0.5f);
  EXPECT_FLOAT_EQ(watcher->inLateUpdate, 0.75f);
}

TEST_F(AnimatorTest, ACopyDrivesItsOwnBones) {
  AnimatorControllerDesc desc;
  desc.states = {{"Ramp", RampClip()}};
  animator->SetController(Make(desc));
  Frames(4);
  GameObject* copy = Instantiate(rig);
  // With the original stopped, an arm that moved past 1 would mean that the copy was driving the
  // wrong bones.
  animator->SetEnabled(false);
  // The copied arm is looked up below the copy, because `arm` still points into the original rig.
  Transform* copyArm = copy->transform()->Find("Root")->Find("Arm");
  Frames(4);
  ExpectVec(arm->localPosition(), {1, 0, 0});
  ExpectVec(copyArm->localPosition(), {2, 0, 0});  // the copy plays on from the original's time
}

}  // namespace
}  // namespace hs
