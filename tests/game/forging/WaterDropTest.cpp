// A drop's spread rules, the detector's sweep and the mold's 95 % test.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/model/WaterDetector.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "tests/game/forging/PouringFixture.h"

namespace hs::testing {
namespace {

// One surface layer and what must become of a drop landing on it. When destroyed is set the test
// returns early, so spreads is compared only for drops that survive.
struct LandingCase {
  const char* name;
  int surfaceLayer;
  bool destroyed;
  bool spreads;
};

class DropLandingTest : public PouringTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(DropLandingTest, FollowsTheSurfaceItLandsOn) {
  const LandingCase& c = GetParam();
  MakeSlab("surface", c.surfaceLayer, 0.f);
  const Ref<WaterDrop> drop = MakeDrop({0.f, 0.4f, 0.f});
  // Taken before any frame runs, because the drop may be gone afterwards and its members could no
  // longer be read. A Ref tests false once its object is destroyed, which the check below relies
  // on.
  const Ref<Transform> graphic = drop->waterDropGraphic;
  Frames(100);  // lands within a third of a second, then a full spread time and more
  // An ASSERT rather than an EXPECT: the lines after the early return dereference the drop, so a
  // wrongly destroyed one has to stop the test here.
  ASSERT_EQ(drop.Get() == nullptr, c.destroyed);
  if (c.destroyed) {
    EXPECT_FALSE(graphic) << "the graphic goes with its drop";
    return;
  }
  EXPECT_EQ(drop->waterCollisionCompleted, c.spreads);
  EXPECT_NEAR(graphic->localScale().x, c.spreads ? 2.f : 1.f, 1e-5f);
  EXPECT_EQ(drop->ThisRb()->isKinematic(), c.spreads) << "a spread drop freezes where it lies";
  // The surface is at y 0 and the drop's centre settles about 0.05 above it, so heights from 0.03
  // to 0.07 pass.
  EXPECT_NEAR(drop->transform()->position().y, 0.05f, 0.02f) << "it rests on the surface";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, DropLandingTest,
                         ::testing::Values(LandingCase{"BottomLayerDestroys", 10, true, false},
                                           LandingCase{"BowlNeverSpreads", 11, false, false},
                                           LandingCase{"TableSpreads", 0, false, true},
                                           LandingCase{"OtherWaterSpreads", 12, false, true}),
                         [](const auto& info) { return info.param.name; });

// Covers a drop's contacts in order: the bowl leaves it unspread and free to fall, the table
// spreads and freezes it, and another drop landing on it later changes nothing.
TEST_F(PouringTest, OnlyTheFirstContactBeyondTheBowlSpreadsADrop) {
  GameObject* bowl = MakeSlab("bowl", kWaterBowlLayer, 0.5f, {0.4f, 0.1f, 0.4f});
  MakeSlab("table", 0, 0.f);
  const Ref<WaterDrop> first = MakeDrop({0.f, 0.8f, 0.f});
  Frames(40);
  ASSERT_FALSE(first->waterCollisionCompleted) << "resting on the bowl";
  // The drop has not spread, so its body is not frozen and it falls once the bowl no longer holds
  // it up.
  bowl->SetActive(false);  // it falls on to the table
  Frames(80);
  ASSERT_TRUE(first->waterCollisionCompleted);
  EXPECT_NEAR(first->waterDropGraphic->localScale().x, 2.f, 1e-5f);

  // A second drop lands on the frozen first one: that contact must not spread the first again.
  first->graphicScaleForSpreadRange = {3.f, 3.f};
  // The spread range was raised to 3 after the first drop had spread to 2, so a second spread
  // would show as a scale moving towards 3. It falls at the same x and z, which makes the two
  // touch.
  const Ref<WaterDrop> second = MakeDrop({0.f, 0.5f, 0.f});
  Frames(80);
  ASSERT_TRUE(second->waterCollisionCompleted);
  EXPECT_NEAR(first->waterDropGraphic->localScale().x, 2.f, 1e-5f);
  // Catches a repeated spread that has started but not yet changed the scale enough to fail the
  // check above.
  EXPECT_FALSE(first->nowScaleRoutine.IsRunning());
}

TEST_F(PouringTest, GatheringCarriesADropWithoutItsColliderAlongTheCurve) {
  const Ref<WaterDrop> drop = MakeDrop({0.f, 1.f, 0.f});
  drop->MoveWaterDrop({2.f, 1.f, 0.f}, 1.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
  EXPECT_TRUE(drop->ThisRb()->isKinematic());
  EXPECT_FALSE(drop->ThisCol()->enabled());
  Frames(25);  // half way, and not falling
  // 25 frames of 0.02 s are 0.5 s of the 1 s move, so the linear curve puts x at 1 on its way from
  // 0 to 2. One frame covers 0.04, so the tolerance of 0.05 allows for a step more or less.
  EXPECT_NEAR(drop->transform()->position().x, 1.f, 0.05f);
  EXPECT_FLOAT_EQ(drop->transform()->position().y, 1.f);
  // 55 frames in all make 1.1 s, past the 1 s course, so the drop must be exactly on its target
  // with the routine ended.
  Frames(30);
  EXPECT_FLOAT_EQ(drop->transform()->position().x, 2.f);
  EXPECT_FALSE(drop->nowMoveRoutine.IsRunning());
}

TEST_F(PouringTest, ShrinkingToNothingTakesItsTime) {
  const Ref<WaterDrop> drop = MakeDrop({0.f, 1.f, 0.f});
  drop->SetGraphicScale(0.f, 0.5f);
  Frames(12);  // 0.24 s
  // The scale runs evenly from 1 to 0 in 0.5 s: after 0.24 s it is 1 - 0.24 / 0.5 = 0.52. A frame
  // changes it by 0.04, within the tolerance.
  EXPECT_NEAR(drop->waterDropGraphic->localScale().x, 0.52f, 0.05f);
  Frames(14);
  EXPECT_FLOAT_EQ(drop->waterDropGraphic->localScale().x, 0.f);
  EXPECT_TRUE(drop->ThisRb()->isKinematic());
}

// Water counts when its centre is no further from the 0.8 long path than 0.1 plus its own radius.
// With radius 0.05 the limit is 0.15: water at 1.0 up is 0.2 past the path's end and is missed, as
// is water 0.3 to the side.
struct SweepCase {
  const char* name;
  Vector3 waterOffset;  // from the detector
  float radius;
  int layer;
  bool detected;
};

class DetectorSweepTest : public PouringTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(DetectorSweepTest, SeesWaterOnItsLayerUpToTheSweepsEnd) {
  const SweepCase& c = GetParam();
  // Away from the origin on all three axes, so a sweep that ignored the detector's position would
  // miss the water placed relative to it.
  const Vector3 at{1.f, 0.3f, -2.f};
  auto* detector = scene.CreateGameObject("waterDetector0")->AddComponent<WaterDetector>();
  detector->transform()->SetPosition(at);
  MakeWater(at + c.waterOffset, c.radius)->SetLayer(c.layer);
  EXPECT_EQ(detector->IsDetected(), c.detected);
}

// The sweep is a sphere of 0.1 from the detector up to 0.8 above it.
INSTANTIATE_TEST_SUITE_P(
    Water, DetectorSweepTest,
    ::testing::Values(SweepCase{"OverlappingAtTheStart", {0.05f, 0.f, 0.f}, 0.05f, 12, true},
                      SweepCase{"EnclosingTheDetector", {0.f, 0.f, 0.f}, 0.5f, 12, true},
                      SweepCase{"HalfWayUp", {0.f, 0.5f, 0.f}, 0.05f, 12, true},
                      SweepCase{"AtTheSweepsEnd", {0.f, 0.8f, 0.f}, 0.05f, 12, true},
                      SweepCase{"BeyondTheSweep", {0.f, 1.f, 0.f}, 0.05f, 12, false},
                      SweepCase{"Beside", {0.3f, 0.4f, 0.f}, 0.05f, 12, false},
                      SweepCase{"Below", {0.f, -0.3f, 0.f}, 0.05f, 12, false},
                      SweepCase{"OnAnotherLayer", {0.f, 0.4f, 0.f}, 0.05f, 0, false}),
    [](const auto& info) { return info.param.name; });

// A drop's velocity and frozen state, and whether the detector should count it as metal lying in
// the mold.
struct MotionCase {
  const char* name;
  Vector3 velocity;
  bool kinematic;
  bool detected;
};

class DetectorMotionTest : public PouringTest, public ::testing::WithParamInterface<MotionCase> {};

// Only metal lying in the mold fills it: a drop half way up the sweep counts by how it moves.
TEST_P(DetectorMotionTest, CountsOnlyDropsLyingStill) {
  const MotionCase& c = GetParam();
  auto* detector = scene.CreateGameObject("waterDetector0")->AddComponent<WaterDetector>();
  WaterDrop* drop = MakeDrop({0.f, 0.4f, 0.f});
  drop->ThisRb()->SetVelocity(c.velocity);
  drop->ThisRb()->SetIsKinematic(c.kinematic);
  // No frame runs after the drop is set up, so it is still 0.4 above the detector and gravity has
  // not altered the velocity under test.
  EXPECT_EQ(detector->IsDetected(), c.detected);
}

// The speeds lie well to either side of the limit: the sideways drop moves at about 0.93 and is
// ignored, the nearly stopped one at about 0.036 and is counted.
INSTANTIATE_TEST_SUITE_P(Drops, DetectorMotionTest,
                         ::testing::Values(MotionCase{"FallingThrough", {0.f, -3.f, 0.f}, false, false},
                                           MotionCase{"FlyingAcross", {-0.9f, -0.2f, 0.1f}, false, false},
                                           MotionCase{"AllButStopped", {0.02f, -0.03f, 0.f}, false, true},
                                           MotionCase{"LyingStill", {0.f, 0.f, 0.f}, false, true},
                                           MotionCase{"FrozenAfterSpreading", {0.f, 0.f, 0.f}, true, true}),
                         [](const auto& info) { return info.param.name; });

// A moving drop met first must not hide metal lying further up the same sweep.
TEST_F(PouringTest, MetalLyingBehindAMovingDropIsSeen) {
  struct Case {
    const char* name;
    float movingAt, stillAt;  // heights above the detector
  };
  // All four heights lie within the 0.8 sweep, so the result depends on motion and not on reach.
  // In both cases the moving drop is the lower one and is met first.
  const Case cases[] = {{"MovingOneOverlapsTheStart", 0.f, 0.5f}, {"MovingOneNearer", 0.3f, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer difference is the case's index, 0 or 1, which puts the detectors 3 apart in x.
    // Objects from the first case stay in the scene, and this keeps them out of the second sweep.
    const Vector3 at{static_cast<float>(&c - cases) * 3.f, 0.3f, 0.f};
    auto* detector = scene.CreateGameObject("waterDetector")->AddComponent<WaterDetector>();
    detector->transform()->SetPosition(at);
    MakeDrop(at + Vector3(0.f, c.movingAt, 0.f))->ThisRb()->SetVelocity({0.f, -3.f, 0.f});
    // Shows that the moving drop alone gives false, and also that this answer is not kept: the
    // next call must find the still water without a frame in between.
    EXPECT_FALSE(detector->IsDetected()) << "only the falling drop yet";
    MakeWater(at + Vector3(0.f, c.stillAt, 0.f));
    EXPECT_TRUE(detector->IsDetected());
  }
}

// One change made between two queries and the answer expected after it. The change is a plain
// function pointer, so the lambdas in the list cannot capture anything.
struct FrozenChange {
  const char* name;
  void (*apply)(WaterDetector& detector, WaterDrop& drop);
  bool detected;
};

class FrozenDropChangeTest : public PouringTest, public ::testing::WithParamInterface<FrozenChange> {};

// A detector that found a frozen drop answers again without a sweep while nothing changed; any change
// to the drop or to itself must be seen at once, as a fresh sweep would see it.
TEST_P(FrozenDropChangeTest, SeesTheChangeAtOnce) {
  const FrozenChange& c = GetParam();
  auto* detector = scene.CreateGameObject("waterDetector0")->AddComponent<WaterDetector>();
  detector->transform()->SetPosition({0.f, 0.3f, 0.f});
  // Near the sweep's end (0.9 up with its radius): a radius of 0.1 reaches into it, 0.02 would not.
  WaterDrop* drop = MakeDrop({0.f, 1.25f, 0.f});
  // The sweep reaches up to 0.3 + 0.9 = 1.2. Centred at 1.25, the drop extends down to 1.15 with
  // this radius and is touched; at 0.02 it would end at 1.23, just out of reach.
  drop->GetComponent<SphereCollider>()->SetRadius(0.1f);
  // Freezing the drop makes it count as lying still and also holds it at 1.25 through the frames
  // below.
  drop->ThisRb()->SetIsKinematic(true);
  ASSERT_TRUE(detector->IsDetected());
  Frames(3);
  // The second query, some frames later with nothing changed, can be answered from the drop found
  // before. Both must succeed, or a false after the change would prove nothing.
  ASSERT_TRUE(detector->IsDetected());
  c.apply(*detector, *drop);
  // Asked without a frame after the change, so the detector has to notice it during this call
  // rather than at some later update.
  EXPECT_EQ(detector->IsDetected(), c.detected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrozenDropChangeTest,
    ::testing::Values(
        FrozenChange{"Nothing", [](WaterDetector&, WaterDrop&) {}, true},
        FrozenChange{"DropDestroyed", [](WaterDetector&, WaterDrop& d) { DestroyImmediate(d.gameObject()); },
                     false},
        FrozenChange{"DropMovedAway",
                     [](WaterDetector&, WaterDrop& d) {
                       d.transform()->SetPosition({2.f, 1.25f, 0.f});
                     },
                     false},
        FrozenChange{"DropShrunkOutOfReach",
                     [](WaterDetector&, WaterDrop& d) { d.GetComponent<SphereCollider>()->SetRadius(0.02f); },
                     false},
        FrozenChange{"DropOnAnotherLayer", [](WaterDetector&, WaterDrop& d) { d.gameObject()->SetLayer(0); },
                     false},
        FrozenChange{"ColliderOff", [](WaterDetector&, WaterDrop& d) { d.ThisCol()->SetEnabled(false); },
                     false},
        FrozenChange{"DropThawedAndFalling",
                     [](WaterDetector&, WaterDrop& d) {
                       // Thawed first, so that the velocity goes to a freely moving body.
                       // Position, layer and collider stay as they were; what rules the drop out
                       // is its motion.
                       d.ThisRb()->SetIsKinematic(false);
                       d.ThisRb()->SetVelocity({0.f, -3.f, 0.f});
                     },
                     false},
        FrozenChange{"DetectorMoved",
                     [](WaterDetector& w, WaterDrop&) {
                       // The drop is untouched here: the detector itself moves 2 aside, so
                       // remembering only the drop's state would give a stale true.
                       w.transform()->SetPosition({-2.f, 0.3f, 0.f});
                     },
                     false}),
    [](const auto& info) { return info.param.name; });

// Played out: a drop falls through the whole sweep unseen, and is seen once it lies on the blade.
TEST_F(PouringTest, ADropIsSeenOnceItLiesNotWhileItFalls) {
  MakeSlab("blade", 0, 0.f);
  auto* detector = scene.CreateGameObject("waterDetector0")->AddComponent<WaterDetector>();
  detector->transform()->SetPosition({0.f, 0.02f, 0.f});
  const Ref<WaterDrop> drop = MakeDrop({0.f, 1.6f, 0.f});
  int framesInTheSweep = 0;
  // Stops at 0.3, before the drop lies on the blade at about 0.05, since from there on being seen
  // is the right answer. The 40 frames bound the loop if it never falls.
  for (int i = 0; i < 40 && drop->transform()->position().y > 0.3f; ++i) {
    Frames(1);
    const float y = drop->transform()->position().y;
    // 0.92 is the top of the sweep: the detector at 0.02, plus 0.8 of path, plus the 0.1 radius.
    if (y < 0.92f && y > 0.3f) {
      ++framesInTheSweep;
      EXPECT_FALSE(detector->IsDetected()) << "falling at y " << y;
    }
  }
  // Without a frame inside the sweep the check in the loop would never have run and the test would
  // pass without showing anything.
  ASSERT_GT(framesInTheSweep, 0) << "the drop never passed through the sweep";
  Frames(100);
  ASSERT_TRUE(drop);
  EXPECT_TRUE(detector->IsDetected()) << "lying on the blade at y " << drop->transform()->position().y;
}

class MoldFullTest : public PouringTest, public ::testing::WithParamInterface<int> {};

// A hundred detectors a unit apart, water over the first `covered` of them.
TEST_P(MoldFullTest, CountsAsFullFrom95Of100Detectors) {
  const int covered = GetParam();
  scene.CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
  auto* blade = scene.CreateGameObject("blade")->AddComponent<Blade>();
  std::vector<Vector3> bare;
  for (int i = 0; i < 100; ++i) {
    auto* detector = scene.CreateGameObject("waterDetector")->AddComponent<WaterDetector>();
    // Lays the detectors out in ten rows of ten: number 37 stands at x 7, z 3.
    const Vector3 at{static_cast<float>(i % 10), 0.f, static_cast<float>(i / 10)};
    detector->transform()->SetPosition(at);
    blade->waterDetectors.push_back(detector);
    if (i < covered)
      MakeWater(at + Vector3(0.f, 0.2f, 0.f));
    else
      bare.push_back(at);
  }
  // The filled share is a fraction from 0 to 1, so 94 covered detectors give 0.94 and a mold not
  // yet full, while 95 give 0.95 and a full one.
  EXPECT_FLOAT_EQ(blade->WaterFilledPerone(), static_cast<float>(covered) / 100.f);
  EXPECT_EQ(blade->IsWaterAllFilled(), covered >= 95);

  // The stream still falling over the bare ones fills nothing yet.
  for (const Vector3& at : bare)
    MakeDrop(at + Vector3(0.f, 0.5f, 0.f))->ThisRb()->SetVelocity({-1.f, -2.f, 0.f});
  // The added drops are 0.5 up, inside the sweeps, but move at about 2.2, so the share must not
  // change. With all 100 covered there are no bare detectors and this repeats the first check.
  EXPECT_FLOAT_EQ(blade->WaterFilledPerone(), static_cast<float>(covered) / 100.f);
  EXPECT_EQ(blade->IsWaterAllFilled(), covered >= 95);
}

// 94, 95 and 96 close in on the limit from both sides; 0 and 100 are the empty and the completely
// filled mold.
INSTANTIATE_TEST_SUITE_P(Covered, MoldFullTest, ::testing::Values(0, 94, 95, 96, 100));

}  // namespace
}  // namespace hs::testing
