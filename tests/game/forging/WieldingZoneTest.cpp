// The wielding and piñata steps on the shipped game scene, their routines run on the stage as the
// level runs them. The rig is held still once the sword is in its hand and the blade tip is moved
// by hand, so each case sweeps the tip exactly where it says while the finger is held.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/cutting/CuttableTarget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/SimpleAnim.h"
#include "game/effects/SoundManager.h"
#include "game/forging/Dummy.h"
#include "game/forging/Pinata.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/SwordSet.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/flow/GameFixture.h"

namespace hs {
namespace {

constexpr Vector2 kFinger{270.f, 400.f};

// Holds the rig still: no follow, no clips, no motion routines, so only the test moves the tip.
void Freeze(BladeAnimFormat* rig, Component& zone, RoutineHandle follow) {
  zone.StopRoutine(follow);
  rig->StopAllRoutines();
  rig->GetComponent<Animator>()->SetEnabled(false);
}

class SweepTest : public testing::GameTest {
 protected:
  static int Plays(SoundName name) { return SoundManager::Instance()->PlayCount(name); }
  static bool SwervePromptShown() {
    return TutorialManager::Instance()->GetTutorialPlan(TutorialMent::SwerveToCut)->tutorialAnim->isOn;
  }
  struct Sounds {
    int swings, cuts, breaks, hits;  // breaks: a dummy falling; hits: a dummy or piñata struck, standing
  };
  // A touch that sweeps the tip from `from` to `to` over `frames` held frames, then lifts. A touch
  // starts its segment where the last one left the tip target, so a short touch at `from` comes
  // first; `from` must be off the target's line of sight.
  // Returns the sounds of the sweep itself.
  Sounds Sweep(Transform* tip, Vector3 from, Vector3 to, int frames = 10) {
    Touch(tip, from, from, 2);
    const Sounds before = Heard();
    Touch(tip, from, to, frames);
    const Sounds after = Heard();
    return {after.swings - before.swings, after.cuts - before.cuts, after.breaks - before.breaks,
            after.hits - before.hits};
  }
  Sounds Heard() const {
    return {Plays(SoundName::Swing), Plays(SoundName::Cut), Plays(SoundName::DummyBreak),
            Plays(SoundName::DummyHit) + Plays(SoundName::PinataHit)};
  }
  void Touch(Transform* tip, Vector3 from, Vector3 to, int frames) {
    tip->SetPosition(from);
    script.Press(nextFrame(), kFinger);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      tip->SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
    script.Release(nextFrame(), kFinger);
    Frames(1);
  }
};

struct DummyCase {
  const char* name;
  float sweep;      // along x, centred on the dummy
  float height;     // of the sweep above the dummy's foot
  bool uncuttable;  // its target disabled, as while it slides in
  bool cut;
};
std::ostream& operator<<(std::ostream& out, const DummyCase& c) { return out << c.name; }

class WieldingTest : public SweepTest, public ::testing::WithParamInterface<DummyCase> {
 protected:
  void SetUp() override {
    SweepTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    stage = StageManager::Instance();
    zone = stage->WieldingZone();
    routine = stage->StartRoutine(zone->StepRoutine({}));
    Frames(90);  // the sword in the rig's hand and the first dummy arrived
    Freeze(zone->nowBladeAnimFormat.Get(), *zone, zone->followRoutine);
    dummy = zone->dummySpawnTr->children().front()->gameObject()->GetComponent<Dummy>();
    ASSERT_NE(dummy, nullptr);
    // In front of the dummy, towards the camera.
    front = dummy->transform()->position() + Vector3(0.f, 0.f, -2.f);
  }
  StageManager* stage = nullptr;
  WieldingZone* zone = nullptr;
  Dummy* dummy = nullptr;
  Vector3 front{0.f};
  RoutineHandle routine;
};

TEST_P(WieldingTest, ACutNeedsMoreThanTheThresholdOfSweepAndAnEnabledTargetOnTheLine) {
  const DummyCase& c = GetParam();
  Transform* tip = zone->bladeTipTr.Get();
  const Vector3 up(0.f, c.height, 0.f), half(c.sweep * 0.5f, 0.f, 0.f);
  if (c.uncuttable) dummy->GetComponent<CuttableTarget>()->SetEnabled(false);
  const Sounds sounds = Sweep(tip, front + up - half, front + up + half);
  EXPECT_EQ(dummy->isDead, c.cut);
  // The swing sounds once a stroke has swept far enough to strike, the cut when a dummy falls.
  EXPECT_EQ(sounds.swings, c.sweep > WieldingZone::kCutThreshold ? 1 : 0);
  EXPECT_EQ(sounds.cuts, c.cut ? 1 : 0);
  EXPECT_EQ(sounds.breaks, c.cut ? 1 : 0);
  EXPECT_EQ(zone->nowCreatedObjs.size(), c.cut ? 2u : 0u);
  for (const Ref<GameObject>& piece : zone->nowCreatedObjs) {
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->transform()->parent(), zone->transform());
    EXPECT_TRUE(log.Contains("Magnitude"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, WieldingTest,
                         ::testing::Values(DummyCase{"a short sweep across it", 1.4f, 1.3f, false, false},
                                           DummyCase{"a long sweep across it", 3.f, 1.3f, false, true},
                                           DummyCase{"a long sweep above its head", 3.f, 4.f, false, false},
                                           DummyCase{"a dummy still sliding in", 3.f, 1.3f, true, false}));

TEST_F(WieldingTest, ASweepBesideTheDummyKeepsGrowingUntilItReachesIt) {
  Transform* tip = zone->bladeTipTr.Get();
  const Vector3 high = front + Vector3(-1.5f, 4.f, 0.f);
  Touch(tip, high, high, 2);
  // One touch: 3 units above the head, then down onto the body.
  tip->SetPosition(high);
  script.Press(nextFrame(), kFinger);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    tip->SetPosition(high + Vector3(0.3f * static_cast<float>(i), 0.f, 0.f));
    Frames(1);
  }
  EXPECT_FALSE(dummy->isDead);
  tip->SetPosition(front + Vector3(0.f, 1.3f, 0.f));
  Frames(1);
  EXPECT_TRUE(dummy->isDead);
}

// A stroke straight at the dummy, along the line of sight, is a cut the slicer refuses (no plane
// holds it and the view). The dummy stands until a later stroke cuts it; after three refusals it
// breaks along its middle, so the step goes on.
TEST_F(WieldingTest, RefusedCutsAreTriedAgainAndThreeBreakTheDummyInHalves) {
  const struct {
    int refusals;
    bool sideSweepAfter;
    bool dead;
  } cases[] = {{1, true, true}, {2, false, false}, {3, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.refusals << " refusals");
    while (!dummy || dummy->isDead) {
      Frames(1);  // the next dummy slides in
      const Transform* last = zone->dummySpawnTr->children().back();
      Dummy* next = last->gameObject()->GetComponent<Dummy>();
      if (next && !next->isDead && next->GetComponent<CuttableTarget>()->enabled()) dummy = next;
    }
    front = dummy->transform()->position() + Vector3(0.f, 1.3f, -2.f);
    Transform* tip = zone->bladeTipTr.Get();
    for (int i = 0; i < c.refusals; ++i) {
      // The stroke's segment starts on the line itself, where the last one left the tip target.
      const Vector3 from = front - Vector3(0.f, 0.f, 2.5f);
      zone->swipe.bladeTipTargetPoint->SetPosition(from);
      const int swings = Plays(SoundName::Swing);
      Touch(tip, from, front, 10);
      EXPECT_EQ(Plays(SoundName::Swing) - swings, 1) << "the stroke struck";
    }
    EXPECT_EQ(dummy->refusedCuts, c.refusals);
    if (c.sideSweepAfter) Sweep(tip, front - Vector3(1.5f, 0.f, 0.f), front + Vector3(1.5f, 0.f, 0.f));
    EXPECT_EQ(dummy->isDead, c.dead);
    EXPECT_EQ(dummy->gameObject()->activeSelf(), !c.dead);
    if (!c.dead) {
      dummy->isDead = true;  // on to the next case's dummy
      continue;
    }
    ASSERT_EQ(zone->nowCreatedObjs.size(), 2u);
    if (c.refusals == WieldingZone::kRefusalsBeforeBreak) {
      EXPECT_TRUE(log.Contains("cuts; it breaks along its middle"));
      // Along its middle: one half above the other.
      const float a = zone->nowCreatedObjs[0]->GetComponent<MeshRenderer>()->bounds().center.y;
      const float b = zone->nowCreatedObjs[1]->GetComponent<MeshRenderer>()->bounds().center.y;
      EXPECT_GT(std::abs(a - b), 0.5f);
    }
  }
}

TEST_F(WieldingTest, EveryTargetOnTheLineIsCutByTheSameStroke) {
  // A piece of an earlier dummy hangs between the sword and the dummy, on the same line of sight.
  GameObject* piece = Instantiate(dummy->gameObject(), zone->transform());
  DestroyImmediate(piece->GetComponent<Dummy>());
  piece->transform()->SetPosition(dummy->transform()->position() + Vector3(0.f, 0.f, -1.f));
  piece->transform()->SetLocalScale(Vector3(0.8f));
  Frames(1);
  Sweep(zone->bladeTipTr.Get(), front + Vector3(-1.5f, 1.3f, 0.f), front + Vector3(1.5f, 1.3f, 0.f));
  EXPECT_FALSE(piece->activeSelf()) << "the piece is cut";
  EXPECT_TRUE(dummy->isDead) << "and so is the dummy behind it";
}

TEST_F(WieldingTest, TheStepEndsAfterTheFifthDummy) {
  Transform* tip = zone->bladeTipTr.Get();
  for (int i = 0; i < WieldingZone::kDummyCount && routine.IsRunning(); ++i) {
    const Transform* spawn = zone->dummySpawnTr.Get();
    const Vector3 at = spawn->position() + Vector3(0.f, 1.3f, -2.f);
    Frames(40);  // the next dummy slides in
    Sweep(tip, at + Vector3(-1.5f, 0.f, 0.f), at + Vector3(1.5f, 0.f, 0.f));
    Frames(60);  // the pause after a cut
  }
  Frames(10);
  EXPECT_TRUE(zone->isAllDummyCleared);
  EXPECT_FALSE(routine.IsRunning());
  int dead = 0;
  for (const Transform* d : zone->dummySpawnTr->children())
    if (const Dummy* dummy = d->gameObject()->GetComponent<Dummy>()) dead += dummy->isDead;
  EXPECT_EQ(dead, WieldingZone::kDummyCount);
}

// A lifted finger shows the prompt again; once the step is over it must go, not stay up over the
// after-level pop-ups.
TEST_F(WieldingTest, TheSwervePromptGoesWhenTheStepEnds) {
  EXPECT_TRUE(SwervePromptShown());
  zone->isAllDummyCleared = true;
  Frames(2);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_FALSE(SwervePromptShown());
}

TEST(WieldingAngleTest, SwipeDirectionsTurnTheMainBoneFromStraightDown) {
  const struct {
    Vector3 direction;
    float degrees;
  } cases[] = {{{0, -1, 0}, 0.f},  {{1, 0, 0}, 90.f},    {{-1, 0, 0}, -90.f}, {{0, 1, 0}, 180.f},
               {{1, -1, 0}, 45.f}, {{-1, 1, 0}, -135.f}, {{0, 0, 0}, 0.f},    {{0, 0, 5}, 0.f}};
  for (const auto& c : cases)
    EXPECT_NEAR(GetMouseAngle(c.direction), c.degrees, 1e-3f)
        << c.direction.x << ", " << c.direction.y << ", " << c.direction.z;
}

class PinataTest : public SweepTest {
 protected:
  void SetUp() override {
    SweepTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    stage = StageManager::Instance();
    stage->nowSwordSet->nationName = NationName::Japan;
    zone = stage->PinataWieldingZone();
    routine = stage->StartRoutine(zone->StepRoutine({}));
    Frames(60);  // the sword in the rig's hand
    Freeze(zone->nowBladeAnimFormat.Get(), *zone, zone->followRoutine);
    pinata = zone->nowPinata.Get();
    ASSERT_NE(pinata, nullptr);
    front = pinata->pinataBody->position() + Vector3(0.f, 0.f, -2.f);
  }
  bool Broken() const { return pinata->pinataBodyParts.front()->gameObject()->GetComponent<Rigidbody>(); }

  StageManager* stage = nullptr;
  PinataWieldingZone* zone = nullptr;
  Pinata* pinata = nullptr;
  Vector3 front{0.f};
  RoutineHandle routine;
};

TEST_F(PinataTest, HitsNeedTwoUnitsOfSweepAcrossTheBody) {
  Transform* tip = zone->bladeTipTr.Get();
  const Sounds shortSweep = Sweep(tip, front - Vector3(1.f, 0.f, 0.f), front + Vector3(0.8f, 0.f, 0.f));
  EXPECT_EQ(zone->nowWieldingCount, 0);  // 1.8 units
  EXPECT_EQ(shortSweep.swings, 0);
  const Sounds longSweep = Sweep(tip, front - Vector3(1.5f, 0.f, 0.f), front + Vector3(1.5f, 0.f, 0.f));
  EXPECT_GE(zone->nowWieldingCount, 1);
  EXPECT_EQ(longSweep.swings, 1);
  EXPECT_EQ(longSweep.hits, 1) << "one thump a stroke, however many parts it crossed";
  EXPECT_EQ(longSweep.cuts, 0) << "a piñata is struck, not cut";
}

TEST_F(PinataTest, TheSixtiethHitEndsSmashingOnTheNextFrame) {
  zone->nowWieldingCount = 59;
  Frames(5);
  EXPECT_FALSE(Broken());
  zone->nowWieldingCount = 60;
  Frames(1);
  Frames(50 + static_cast<int>(pinata->pinataBodyParts.size()) + 5);  // settle, then a part a frame
  EXPECT_TRUE(Broken());
  EXPECT_TRUE(routine.IsRunning());  // the coins' last 3 seconds
  Frames(160);
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(PinataTest, WithoutATouchTheStepEndsAfterTenSeconds) {
  EXPECT_TRUE(SwervePromptShown());
  Frames(490);  // 9.8 s since set-up
  EXPECT_FALSE(Broken());
  Frames(20 + 50 + static_cast<int>(pinata->pinataBodyParts.size()) + 5);
  EXPECT_TRUE(Broken());
  EXPECT_FALSE(SwervePromptShown()) << "smashing is over";
  EXPECT_EQ(zone->nowWieldingCount, 0);
  Frames(160);
  EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace hs
