// The two-slot clip swap the sword rig plays its clips through: a controller with two slot
// states, "AnimNum" choosing the slot, "AnimTrigger" starting the crossfade, "AnimSpeed" scaling
// speed, and an override controller installed on every call to put the new clip in the idle slot.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimatorOverrideController.h"
#include "tests/engine/animation/AnimatorFixture.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using hs::testing::AnimatorTest;
using hs::testing::ExpectVec;
using hs::testing::HoldClip;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

std::string SlotName(int slot) { return "SimpleAnimator_MasterAnim_" + std::to_string(slot); }

std::shared_ptr<const AnimatorController> TwoSlotController() {
  AnimatorControllerDesc desc;
  desc.name = "TwoSlot";
  desc.parameters = {{"AnimNum", Type::Int}, {"AnimTrigger", Type::Trigger}, {"AnimSpeed", Type::Float, 1.f}};
  for (int slot = 0; slot < 2; ++slot) {
    AnimatorState state{SlotName(slot), ClipBuilder::Empty(SlotName(slot))};
    state.speedParameter = "AnimSpeed";
    const int other = 1 - slot;
    state.transitions = {
        {SlotName(other), {{Mode::If, "AnimTrigger"}, {Mode::Equals, "AnimNum", float(other)}}, 0.5f}};
    desc.states.push_back(state);
  }
  return *AnimatorController::Create(desc);
}

// The swap as the rig performs it: the playing slot keeps its clip, the other one takes the new.
void PlayInNextSlot(Animator& animator, std::shared_ptr<const AnimationClip> clip, float speed) {
  const int now = animator.GetInteger("AnimNum");
  const int next = now == 0 ? 1 : 0;
  const auto playing = animator.controller()->animationClips();
  auto swap = std::make_shared<AnimatorOverrideController>(animator.controller());
  swap->SetOverride(SlotName(now), playing[static_cast<size_t>(now)]);
  swap->SetOverride(SlotName(next), std::move(clip));
  animator.SetController(swap);
  animator.SetInteger("AnimNum", next);
  animator.SetTrigger("AnimTrigger");
  animator.SetFloat("AnimSpeed", speed);
}

class TwoSlotSwap : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    animator->SetController(TwoSlotController());
    Frames(1);
  }
  std::vector<const AnimationClip*> Slots() const {
    std::vector<const AnimationClip*> clips;
    for (const auto& clip : animator->controller()->animationClips()) clips.push_back(clip.get());
    return clips;
  }
  std::shared_ptr<const AnimationClip> swing = HoldClip("Swing", 3.f);
  std::shared_ptr<const AnimationClip> stab = HoldClip("Stab", -3.f);
};

TEST_F(TwoSlotSwap, EachCallPlaysTheNewClipInTheOtherSlot) {
  PlayInNextSlot(*animator, swing, 1.f);
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), SlotName(1));
  EXPECT_EQ(animator->currentClip(), swing.get());
  ExpectVec(arm->localPosition(), {3, 0, 0});

  PlayInNextSlot(*animator, stab, 1.f);
  EXPECT_EQ(Slots(), (std::vector<const AnimationClip*>{stab.get(), swing.get()}));
  Frames(1);
  ExpectVec(arm->localPosition(), {0, 0, 0});  // halfway from the swing into the stab
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), SlotName(0));
  ExpectVec(arm->localPosition(), {-3, 0, 0});
}

TEST_F(TwoSlotSwap, TwoCallsInARowReturnAnimNumAndLeaveTheFirstClipInTheOtherSlot) {
  PlayInNextSlot(*animator, swing, 1.f);
  PlayInNextSlot(*animator, stab, 1.f);
  EXPECT_EQ(animator->GetInteger("AnimNum"), 0);
  EXPECT_EQ(Slots(), (std::vector<const AnimationClip*>{stab.get(), swing.get()}));
  // The trigger set twice is one pending trigger, and AnimNum asks for the slot already playing.
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), SlotName(0));
  EXPECT_EQ(animator->currentClip(), stab.get());
  ExpectVec(arm->localPosition(), {-3, 0, 0});
}

TEST_F(TwoSlotSwap, AnimSpeedScalesTheSlotThatPlays) {
  PlayInNextSlot(*animator, hs::testing::RampClip(), 2.f);
  Frames(4);
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 2.f);
  PlayInNextSlot(*animator, hs::testing::RampClip(), 0.f);
  Frames(4);
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.f);
}

}  // namespace
}  // namespace hs
