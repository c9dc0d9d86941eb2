/*
 * Checks timed and immediate changes of position, rotation and scale on one object. Each of the
 * three is a channel with one routine: a new request replaces the routine of its own channel,
 * starts from the current pose and leaves the others running. A time of 0 applies the target
 * within the call, while a timed request waits for its delay and then steps once a frame along a
 * named curve. The routines can also be awaited from another object, which is what the helper
 * component here is for. Frames last 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoTransform.h"
#include "tests/game/anim/AnimFixture.h"

namespace hs {
namespace {

// Runs a routine on another object and notes the frame in which it finished.
class Waiter final : public ComponentT<Waiter> {
 public:
  // The wait is started on this component, so it goes on when the object being moved is destroyed.
  void Run(Routine routine) { StartRoutine(WaitFor(std::move(routine))); }
  bool done = false;
  uint64_t doneFrame = 0;

 private:
  Routine WaitFor(Routine routine) {
    co_await std::move(routine);
    done = true;
    // Taken right after the awaited routine ends, so two waiters can be compared to the exact
    // frame.
    doneFrame = Time::frameCount();
  }
};

// Compares by angle, in degrees, because q and -q are the same rotation and an equality test could
// fail on the sign.
float AngleTo(const Quaternion& q, const Vector3& euler) { return Angle(q, Euler(euler)); }

class TamsoTransformTest : public testing::AnimTest {
 protected:
  TamsoTransformTest() {
    object = scene.CreateGameObject("Moved");
    tamso = StaticMethod::TamsoTr(object->transform());
  }
  Transform* tr() { return object->transform(); }

  GameObject* object = nullptr;
  TamsoTransform* tamso = nullptr;
};

TEST_F(TamsoTransformTest, ZeroTimeSetsAtOnceAndIgnoresDelay) {
  tamso->SetPos(true, {1, 2, 3}, 0.f, 5.f, CurvName::Linear);
  EXPECT_EQ(tr()->localPosition(), Vector3(1, 2, 3));
  EXPECT_FALSE(tamso->nowPosRoutine.IsRunning());
}

TEST_F(TamsoTransformTest, TimedMoveStartsNextFrameAndLandsOnTarget) {
  tamso->SetPos(true, {10, 0, 0}, 1.f, 0.f, CurvName::Linear);
  EXPECT_EQ(tr()->localPosition(), Vector3(0.f));  // not in the calling frame
  Frames(1);
  EXPECT_NEAR(tr()->localPosition().x, 0.2f, 1e-4f);  // the first step already counts a frame
  // 49 frames in all give 9.8, just short of the target. Two more pass the full second, and the
  // value must then be the target exactly.
  Frames(48);
  EXPECT_LT(tr()->localPosition().x, 10.f);
  Frames(2);
  EXPECT_EQ(tr()->localPosition(), Vector3(10, 0, 0));
  EXPECT_FALSE(tamso->nowPosRoutine.IsRunning());
}

TEST_F(TamsoTransformTest, StartValueIsReadWhenTheDelayEnds) {
  tamso->SetPos(true, {10, 0, 0}, 1.f, 0.1f, CurvName::Linear);
  // Moved after the request but before the delay ends. Had the start been read at the call, the
  // first step would give 0.2 and not 5.1.
  tr()->SetLocalPosition({5, 0, 0});
  Frames(4);
  EXPECT_EQ(tr()->localPosition(), Vector3(5, 0, 0));
  // The delay of 0.1 s is 5 frames, and the first step falls in the frame that ends it: 5 + (10 -
  // 5) * 0.02 = 5.1.
  Frames(1);
  EXPECT_NEAR(tr()->localPosition().x, 5.1f, 1e-4f);
}

TEST_F(TamsoTransformTest, NewRequestRestartsFromCurrentPoseAndKeepsOtherChannels) {
  tamso->SetPos(true, {10, 0, 0}, 1.f, 0.f, CurvName::Linear);
  tamso->SetScale(true, {3, 3, 3}, 1.f, 0.f, CurvName::Linear);
  Frames(25);
  const float x = tr()->localPosition().x;
  EXPECT_NEAR(x, 5.f, 1e-3f);

  tamso->SetPos(true, {0, 0, 0}, 1.f, 0.f, CurvName::Linear);
  Frames(1);
  // The first of 50 steps from 5 to 0 takes 2 %, leaving 4.9.
  EXPECT_NEAR(tr()->localPosition().x, x * 0.98f, 1e-3f);
  EXPECT_TRUE(tamso->nowScaleRoutine.IsRunning());
  // By now the scale has had 25 + 1 + 30 = 56 frames, more than its 50, so it arrived untouched by
  // the second move.
  Frames(30);
  EXPECT_EQ(tr()->localScale(), Vector3(3.f));
}

TEST_F(TamsoTransformTest, StoppingLeavesTheObjectWhereItWas) {
  tamso->SetTransform(true, {10, 0, 0}, Euler(0, 90, 0), Vector3(2), 1.f, 0.f, CurvName::Linear);
  Frames(10);
  const Vector3 pos = tr()->localPosition();
  const Vector3 scale = tr()->localScale();
  // With false as the first argument the call only stops the channels; the empty position,
  // rotation and scale are not applied.
  tamso->SetTransform(false, {}, {}, {}, 0.f, 0.f, CurvName::Linear);
  Frames(10);
  EXPECT_EQ(tr()->localPosition(), pos);
  EXPECT_EQ(tr()->localScale(), scale);
  EXPECT_FALSE(tamso->nowRotRoutine.IsRunning());
}

TEST_F(TamsoTransformTest, RotationTweenStopsTheSpin) {
  tamso->SetRotInfinity(true, {0, 1, 0}, 90.f);
  Frames(10);
  EXPECT_GT(AngleTo(tr()->localRotation(), {0, 0, 0}), 10.f);
  // Tween and spin share the rotation channel. The tween ends after about 5 of the 20 frames, so a
  // spin still running would have turned the object about 27 degrees away again.
  tamso->SetRot(true, kIdentityRotation, 0.1f, 0.f, CurvName::EaseOut);
  Frames(20);
  EXPECT_LT(AngleTo(tr()->localRotation(), {0, 0, 0}), 1e-3f);
}

TEST_F(TamsoTransformTest, SpinTurnsAboutOwnAxisAtSpeed) {
  Frames(1);                                // the first turn, inside the call, uses the previous frame's time
  tr()->SetLocalRotation(Euler(90, 0, 0));  // own y now points along world -z
  tamso->SetRotInfinity(true, {0, 1, 0}, 90.f);
  Frames(25);
  // One turn inside the call and 25 in the frames make 26, or 90 * 0.02 * 26 = 46.8 degrees.
  // Multiplying on the right turns about the object's own axis; on the left it would be the
  // world's.
  const Quaternion expected = Euler(90, 0, 0) * AngleAxis(90.f * kDt * 26, {0, 1, 0});
  EXPECT_LT(Angle(tr()->localRotation(), expected), 1e-2f);
}

struct RotAxisCase {
  const char* name;
  float totalTime;
  Vector3 expectedEuler;
};

class SetRotAxisTiming : public TamsoTransformTest, public ::testing::WithParamInterface<RotAxisCase> {};

// From 30 degrees about z, the immediate call sets the angle to 90, while the timed one adds 90
// and ends at 120.
TEST_P(SetRotAxisTiming, ImmediateIsAbsoluteTimedIsRelative) {
  tr()->SetLocalRotation(Euler(0, 0, 30));
  tamso->SetRotAxis(true, {0, 0, 1}, 90.f, GetParam().totalTime, 0.f, CurvName::Linear);
  Frames(20);
  EXPECT_LT(AngleTo(tr()->localRotation(), GetParam().expectedEuler), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetRotAxisTiming,
                         ::testing::Values(RotAxisCase{"Immediate", 0.f, {0, 0, 90}},
                                           RotAxisCase{"Timed", 0.1f, {0, 0, 120}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TamsoTransformTest, RotAxisTurnsPastFullCircles) {
  tamso->SetRotAxis(true, {0, 1, 0}, 720.f, 1.f, 0.f, CurvName::Linear);
  // 13 of 50 frames give 720 * 0.26 = 187.2 degrees. Two full circles end in the starting
  // rotation, so a blend between the end rotations would not move at all.
  Frames(13);  // a quarter of the way: half a turn, which a quaternion blend would never pass
  EXPECT_LT(AngleTo(tr()->localRotation(), {0, 187.2f, 0}), 0.5f);
}

TEST_F(TamsoTransformTest, RotAxisRoutineFinishesOneFrameLater) {
  auto* posWaiter = scene.CreateGameObject("A")->AddComponent<Waiter>();
  auto* rotWaiter = scene.CreateGameObject("B")->AddComponent<Waiter>();
  posWaiter->Run(tamso->SetPosRoutine({1, 0, 0}, 0.1f, 0.f, CurvName::Linear));
  rotWaiter->Run(tamso->SetRotAxisRoutine({0, 1, 0}, 90.f, 0.1f, 0.f, CurvName::Linear));
  Frames(10);
  ASSERT_TRUE(posWaiter->done);
  ASSERT_TRUE(rotWaiter->done);
  // Both run for 0.1 s with no delay, yet the axis turn reports its end a frame later. Code that
  // awaits it before a next step has to count that frame in.
  EXPECT_EQ(rotWaiter->doneFrame, posWaiter->doneFrame + 1);
}

TEST_F(TamsoTransformTest, CurveValuesAreClampedToTheEndpoints) {
  // The curve dips to -1 and rises to 2, which unclamped would carry x to -10 and 20. The loop
  // runs 55 frames so as to outlast the 50 of the move.
  curves->curvPlans[static_cast<size_t>(CurvName::None)].animCurv =
      AnimationCurve({{0, 0, 0, 0}, {0.3f, -1, 0, 0}, {0.6f, 2, 0, 0}, {1, 1, 0, 0}});
  tamso->SetPos(true, {10, 0, 0}, 1.f, 0.f, CurvName::None);
  float lowest = 0.f, highest = 0.f;
  for (int i = 0; i < 55; ++i) {
    Frames(1);
    lowest = std::min(lowest, tr()->localPosition().x);
    highest = std::max(highest, tr()->localPosition().x);
  }
  EXPECT_EQ(lowest, 0.f);
  EXPECT_EQ(highest, 10.f);
}

TEST_F(TamsoTransformTest, DestroyedObjectEndsARoutineRunElsewhereQuietly) {
  auto* waiter = scene.CreateGameObject("Caller")->AddComponent<Waiter>();
  waiter->Run(tamso->SetScaleRoutine({2, 2, 2}, 1.f, 0.f, CurvName::Linear));
  Frames(5);
  // Only 5 of the 50 frames have run, so the routine can't be done by itself two frames later: it
  // has to notice that its object is gone and return.
  DestroyImmediate(object);
  Frames(2);
  EXPECT_TRUE(waiter->done);
}

TEST_F(TamsoTransformTest, AnchoredPositionTweenSharesThePositionChannel) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({10, 10});
  tamso->SetPos(true, {5, 5, 5}, 1.f, 0.f, CurvName::Linear);
  // This replaces the move just requested, which would otherwise go on writing the position.
  tamso->SetPosUI(true, {110, -40, 9}, 0.1f, 0.f, CurvName::Linear);
  EXPECT_FALSE(tamso->nowPosRoutine == RoutineHandle());
  Frames(1);
  // 0.1 s is 5 frames, so the first step is a fifth of the way: 10 + 100 / 5 = 30.
  EXPECT_NEAR(rect->anchoredPosition().x, 30.f, 1e-3f);
  Frames(10);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(110, -40));

  tamso->SetPosUI(true, {1, 2, 3}, 0.f, 1.f, CurvName::Linear);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(1, 2));
}

TEST_F(TamsoTransformTest, AnchoredPositionWithoutRectangleWarns) {
  LogCapture log;
  tamso->SetPosUI(true, {1, 2, 0}, 0.f, 0.f, CurvName::Linear);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RectTransform"));
  // The request is dropped, not turned into a move of the plain local position.
  EXPECT_EQ(tr()->localPosition(), Vector3(0.f));
}

TEST_F(TamsoTransformTest, MissingCurvePlanLogsAndLeavesObject) {
  // With no plans left, the curve name finds no entry. The routine logs the error and ends without
  // a step, even after 30 frames, longer than the 0.5 s asked for.
  curves->curvPlans.clear();
  LogCapture log;
  tamso->SetPos(true, {1, 0, 0}, 0.5f, 0.f, CurvName::EaseIn);
  Frames(30);
  EXPECT_EQ(tr()->localPosition(), Vector3(0.f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "커브"));
  EXPECT_FALSE(tamso->nowPosRoutine.IsRunning());
}

}  // namespace
}  // namespace hs
