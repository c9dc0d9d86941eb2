// The wielding rig's clip players on the sword rig's own controller: the two-slot swap, AnimDisc's
// track clamping, the empty clip of PlayAnim(None), and a zero-time move or turn applied at once.

#include <gtest/gtest.h>

#include "content/anim/SwordRigClips.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/model/AnimDisc.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/SimpleAnimator.h"
#include "tests/support/MathExpect.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using Clip = std::shared_ptr<const AnimationClip>;

// Puts the sword bones, the Animator and both clip players on one object, so that tests can drive
// either player and look at the same controller. The clips are compared by pointer and not by
// content, so each is a separate object.
class BladeRigTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    GameObject* object = scene.CreateGameObject("Rig");
    content::BuildSwordRigBones(object->transform());
    animator = object->AddComponent<Animator>();
    animator->SetController(content::SwordRigController());
    player = object->AddComponent<SimpleAnimator>();
    rig = object->AddComponent<BladeAnimFormat>();
    rig->simpleAnimator = player;
    // Only Idle gets a plan. The test of the empty clip relies on the other types having none.
    rig->bladeAnimFormatAnimPlans = {{BladeAnimFormatAnimTypeName::Idle, {idle}}};
  }
  // The clip a slot plays now, by the slot's own clip name.
  Clip SlotClip(int slot) const {
    // Gives null when the controller is not an override controller, so a comparison with a real
    // clip fails instead of crashing.
    auto over = std::dynamic_pointer_cast<const AnimatorOverrideController>(animator->controller());
    return over ? over->GetOverride("SimpleAnimator_MasterAnim_" + std::to_string(slot)) : nullptr;
  }

  Clip idle = ClipBuilder("Idle").Rotation("Root/Arm", {{0.f, {10, 0, 0}}, {1.f, {20, 0, 0}}}).Build();
  Clip stab = ClipBuilder("Stab").Rotation("Root/Arm", {{0.f, {0, 0, 0}}, {0.3f, {80, 0, 0}}}).Build();
  Clip slash = ClipBuilder("Slash").Rotation("Root/Arm", {{0.f, {0, 0, 0}}, {0.3f, {0, 60, 0}}}).Build();
  Animator* animator = nullptr;
  SimpleAnimator* player = nullptr;
  BladeAnimFormat* rig = nullptr;
};

TEST_F(BladeRigTest, EachClipGoesIntoTheOtherSlotAndThePlayingOneStays) {
  ASSERT_EQ(player->NowAnimNum(), 0);
  player->SetAnimationClip(stab, 1.5f);
  EXPECT_EQ(player->NowAnimNum(), 1);
  EXPECT_EQ(SlotClip(1), stab);
  EXPECT_FLOAT_EQ(animator->GetFloat("AnimSpeed"), 1.5f);
  // The slot number and the override change within the call, but the animator needs a frame to
  // move to the state of the new slot.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "SimpleAnimator_MasterAnim_1");

  // Two calls in a row: "AnimNum" back where it started, the first clip kept in the other slot.
  player->SetAnimationClip(slash, 1.f);
  EXPECT_EQ(player->NowAnimNum(), 0);
  EXPECT_EQ(SlotClip(0), slash);
  EXPECT_EQ(SlotClip(1), stab);
  player->SetAnimationClip(slash, 1.f);  // the same clip twice: the playing slot keeps its own
  EXPECT_EQ(player->NowAnimNum(), 1);
  EXPECT_EQ(SlotClip(0), slash);
  EXPECT_EQ(SlotClip(1), slash);
  // Slot 1 is playing at this point, so stab goes into slot 0 and replaces the slash put there
  // earlier, while slot 1 keeps its own.
  player->SetAnimationClip(stab, 1.f);
  EXPECT_EQ(SlotClip(1), slash);
  EXPECT_EQ(SlotClip(0), stab);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "SimpleAnimator_MasterAnim_0");
}

TEST_F(BladeRigTest, PlayAnimNoneHandsOverAnEmptyClipAndReturnsNone) {
  EXPECT_EQ(rig->PlayAnim(BladeAnimFormatAnimTypeName::Idle, 1.f), idle);
  EXPECT_EQ(rig->PlayAnim(BladeAnimFormatAnimTypeName::None, 1.f), nullptr);
  // The two results for None differ: the caller gets null, while the player holds a real clip
  // without tracks, which also sits in the playing slot.
  ASSERT_NE(player->nowClip, nullptr);
  EXPECT_TRUE(player->nowClip->tracks().empty());
  EXPECT_EQ(SlotClip(player->NowAnimNum()), player->nowClip);
  // A type without a plan plays the empty clip as well.
  EXPECT_EQ(rig->PlayAnim(BladeAnimFormatAnimTypeName::WieldingQuick, 1.f), nullptr);
}

TEST_F(BladeRigTest, AnimDiscClampsTheTrackNumber) {
  AnimDisc disc = RectTransformExtensions::GetAnimDisc(animator, {idle, stab, slash});
  const struct {
    int track;
    // Three tracks allow 0 to 2, so 7 becomes 2 and plays slash, and -3 becomes 0 and plays idle.
    Clip expected;
  } cases[] = {{1, stab}, {7, slash}, {-3, idle}, {2, slash}, {0, idle}};
  // Starts from the slot the disc reports, so the check of the alternation does not depend on
  // which slot comes first.
  int slot = disc.DiscPlayerNum();
  for (const auto& c : cases) {
    EXPECT_EQ(disc.PlayTrack(c.track, 1.f), c.expected) << c.track;
    slot = AnimDisc::GetNextDiscPlayerNum(slot);
    EXPECT_EQ(disc.DiscPlayerNum(), slot) << "the slots alternate";
    EXPECT_EQ(disc.NowEquiedClip(), c.expected) << c.track;
  }
  AnimDisc one = RectTransformExtensions::GetAnimDisc(animator, stab);
  EXPECT_EQ(one.PlayTrack(5, 1.f), stab);
  // The vector type is written out because bare braces could also mean an empty Clip. With no
  // tracks there is no range to clamp to, so the disc returns null and logs.
  AnimDisc none = RectTransformExtensions::GetAnimDisc(animator, std::vector<Clip>{});
  EXPECT_EQ(none.PlayTrack(0, 1.f), nullptr);
  EXPECT_TRUE(log.Contains("AnimDisc: no tracks"));
}

TEST_F(BladeRigTest, ZeroTimeMovesAndTurnsLandInTheCallAndOffOnlyStops) {
  // No frame runs between these calls and their checks, so a time of zero has to take effect
  // inside the call itself.
  rig->MoveBladeLocal(true, {1.f, 2.f, 3.f}, 0.f, false);
  testing::ExpectVec(rig->transform()->localPosition(), {1.f, 2.f, 3.f});
  rig->RotateBladeLocal(true, Euler(0.f, 90.f, 0.f), 0.f);
  testing::ExpectSameRotation(rig->transform()->localRotation(), Euler(0.f, 90.f, 0.f));

  rig->MoveBladeLocal(true, {0.f, 0.f, 0.f}, 1.f, false);
  Frames(10);
  const Vector3 partWay = rig->transform()->localPosition();
  // The target passed with false must be ignored: the blade neither goes on to the origin nor
  // heads for (5, 5, 5).
  rig->MoveBladeLocal(false, {5.f, 5.f, 5.f}, 1.f, false);
  Frames(10);
  testing::ExpectVec(rig->transform()->localPosition(), partWay);
  // An x strictly between 0 and 1 shows that the first move had started from 1 and was stopped
  // before it finished. Otherwise an unchanged position would prove nothing.
  EXPECT_LT(partWay.x, 1.f);
  EXPECT_GT(partWay.x, 0.f);
}

}  // namespace
}  // namespace hs
