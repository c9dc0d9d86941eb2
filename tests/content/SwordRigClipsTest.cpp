/*
 * Pins down the sword rig's animation: the controller's two placeholder clips and its parameters,
 * the length, looping and tracks of the five real clips, and the way their poses join up. Real
 * clips reach the controller through an AnimatorOverrideController keyed by placeholder clip name,
 * so those names are part of what is tested. The last test runs that path in a Scene: bones,
 * override, parameters, stepping, then a look at where the equip point has ended up.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/anim/SwordRigClips.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Scene.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using namespace hs::content;
using hs::testing::ExpectSameRotation;
using hs::testing::ExpectVec;

TEST(SwordRigController, FollowsTheTwoSlotContract) {
  const AnimatorController& c = *SwordRigController();
  std::vector<std::string> clipNames;
  for (const auto& clip : c.animationClips()) clipNames.push_back(clip->name());
  // Comparing whole vectors fixes the order and the number of the clips as well as their names.
  EXPECT_EQ(clipNames,
            (std::vector<std::string>{"SimpleAnimator_MasterAnim_0", "SimpleAnimator_MasterAnim_1"}));
  EXPECT_EQ(c.defaultState(), 0);

  // AnimSpeed has to start at 1: the swing test at the end never sets it, yet expects the clip to
  // play.
  const struct {
    const char* name;
    AnimatorParameterType type;
    float defaultValue;
  } expected[] = {{"AnimNum", AnimatorParameterType::Int, 0.f},
                  {"AnimTrigger", AnimatorParameterType::Trigger, 0.f},
                  {"AnimSpeed", AnimatorParameterType::Float, 1.f}};
  for (const auto& e : expected) {
    // A negative index means the parameter was not found. The assert stops the test there, before
    // the cast to size_t would turn it into a huge index.
    const int i = c.FindParameter(e.name);
    ASSERT_GE(i, 0) << e.name;
    EXPECT_EQ(c.parameters()[static_cast<size_t>(i)].type, e.type) << e.name;
    EXPECT_EQ(c.parameters()[static_cast<size_t>(i)].defaultValue, e.defaultValue) << e.name;
  }
  for (const auto& state : c.states())
    EXPECT_EQ(state.speedParameter, c.FindParameter("AnimSpeed")) << state.name;
}

struct ClipCase {
  const char* name;
  // A pointer to member lets the table below pick a clip without calling SwordRigClipSet() while
  // the parameters are being set up; the test body resolves it.
  std::shared_ptr<const AnimationClip> SwordRigClips::*clip;
  float length;
  bool looping;
};

class SwordRigClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SwordRigClip, KeysTheSharedChannelsOfArmAndHandOnly) {
  const ClipCase& c = GetParam();
  const AnimationClip& clip = *(SwordRigClipSet().*c.clip);
  EXPECT_EQ(clip.name(), c.name);
  EXPECT_FLOAT_EQ(clip.length(), c.length);
  EXPECT_EQ(clip.isLooping(), c.looping);
  ASSERT_EQ(clip.tracks().size(), 2u);
  EXPECT_EQ(clip.tracks()[0].path, kSwordRigArm);
  // Track order matters beyond this test, because PoseAt samples track 0 as the arm and track 1 as
  // the hand.
  EXPECT_EQ(clip.tracks()[0].channels, kChannelPosition | kChannelRotation);
  EXPECT_EQ(clip.tracks()[1].path, kSwordRigHand);
  EXPECT_EQ(clip.tracks()[1].channels, kChannelRotation);
}

INSTANTIATE_TEST_SUITE_P(
    Five, SwordRigClip,
    ::testing::Values(ClipCase{"SwordIdle", &SwordRigClips::idle, 2.f, true},
                      ClipCase{"SwordSwingForward", &SwordRigClips::swingForward, 0.35f, false},
                      ClipCase{"SwordStab", &SwordRigClips::stab, 0.3f, false},
                      ClipCase{"SwordSlash", &SwordRigClips::slash, 0.4f, false},
                      ClipCase{"SwordSettle", &SwordRigClips::settle, 0.6f, false}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// Arm and hand poses of a clip at a time.
std::pair<TransformPose, TransformPose> PoseAt(const AnimationClip& clip, float time) {
  TransformPose arm, hand;
  clip.SampleTrack(0, time, arm);
  clip.SampleTrack(1, time, hand);
  return {arm, hand};
}

TEST(SwordRigClipSet, EachClipStartsWhereTheOneBeforeItEnds) {
  const SwordRigClips& s = SwordRigClipSet();
  // swingForward comes before three clips, so its last pose must equal the first pose of stab,
  // slash and settle alike. The idle to idle pair checks that the looping clip wraps round without
  // a jump.
  const std::pair<const AnimationClip*, const AnimationClip*> chain[] = {
      {s.idle.get(), s.swingForward.get()},  {s.swingForward.get(), s.stab.get()},
      {s.swingForward.get(), s.slash.get()}, {s.swingForward.get(), s.settle.get()},
      {s.settle.get(), s.idle.get()},        {s.idle.get(), s.idle.get()}};
  for (const auto& [before, after] : chain) {
    SCOPED_TRACE(before->name() + " -> " + after->name());
    const auto end = PoseAt(*before, before->length());
    const auto start = PoseAt(*after, 0.f);
    ExpectVec(end.first.position, start.first.position);
    ExpectSameRotation(end.first.rotation, start.first.rotation);
    // Only the hand's rotation is compared, since its track keys no position.
    ExpectSameRotation(end.second.rotation, start.second.rotation);
  }
}

TEST(SwordRigBones, RestInTheIdlePoseAndSwingTheBladeForward) {
  Scene scene;
  GameObject* rig = scene.CreateGameObject("Rig");
  Transform* root = BuildSwordRigBones(rig->transform());
  Transform* arm = root->Find("Arm");
  ASSERT_NE(arm, nullptr);
  Transform* equip = arm->Find("Hand")->Find("EquipPoint");
  ASSERT_NE(equip, nullptr);
  const auto idle = PoseAt(*SwordRigClipSet().idle, 0.f);
  ExpectVec(arm->localPosition(), idle.first.position);
  ExpectSameRotation(arm->localRotation(), idle.first.rotation);

  auto* animator = rig->AddComponent<Animator>();
  auto swap = std::make_shared<AnimatorOverrideController>(SwordRigController());
  swap->SetOverride("SimpleAnimator_MasterAnim_1", SwordRigClipSet().swingForward);
  animator->SetController(swap);
  animator->SetInteger("AnimNum", 1);
  animator->SetTrigger("AnimTrigger");
  // The blade stands along the equip point's +y; its tip is about 0.9 from the equip point.
  auto tip = [equip] { return equip->position() + 0.9f * equip->up(); };
  // Both resting values must be copied before the scene steps, because the animation moves the
  // equip point.
  const Vector3 idleBladeUp = equip->up();
  const Vector3 idleTip = tip();
  // 30 steps of 0.02 make 0.6 s, well past the 0.35 s swing, so the checks below see its end and
  // not a pose halfway.
  for (int i = 0; i < 30; ++i) scene.Step(0.02f);
  EXPECT_GT(idleBladeUp.y, 0.7f);  // held up at rest
  EXPECT_GT(equip->up().z, 0.9f);  // pointing ahead after the swing
  EXPECT_GT(tip().z, idleTip.z + 0.5f);
}

}  // namespace
}  // namespace hs
