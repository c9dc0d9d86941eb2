/*
 * Runs coroutines owned by a component through the frames of a scene and checks when they start,
 * pause, resume and end. Runner's routines write text marks stamped with the frame number into a
 * log, so comparing the log with a list checks order and timing together. Typically a test makes a
 * Runner, starts a routine, steps the scene and then compares. The later tests cover stopping, the
 * effect of the owner's state, and copying.
 */
#include "engine/core/Routine.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

// Records "<label>@<frame>" at each step of its routines.
class Runner : public ComponentT<Runner> {
 public:
  // Must be set before a routine starts, as Mark writes through it without a check.
  std::vector<std::string>* log = nullptr;
  RoutineHandle other;

  void Mark(const std::string& label) {
    log->push_back(label + "@" + std::to_string(scene()->time().frameCount));
  }
  // The label is taken by value because it then lives in the coroutine's frame and is still there
  // after a wait, when the caller's string is gone.
  Routine Frames(std::string label, int count) {
    Mark(label + ".begin");
    for (int i = 0; i < count; ++i) co_await NextFrame();
    Mark(label + ".end");
  }
  Routine Seconds(std::string label, float s) {
    Mark(label + ".begin");
    co_await WaitSeconds(s);
    Mark(label + ".end");
  }
  Routine Physics(std::string label) {
    Mark(label + ".begin");
    co_await NextPhysicsStep();
    Mark(label + ".end");
  }
  // The handle is read through the pointer once the first mark is made, so it must still exist
  // when the routine is started.
  Routine Awaiting(std::string label, const RoutineHandle* awaited) {
    Mark(label + ".begin");
    co_await *awaited;
    Mark(label + ".end");
  }
  Routine Nested(std::string label) {
    Mark(label + ".begin");
    co_await Frames(label + ".child", 2);
    Mark(label + ".end");
  }
  Routine Immediate(std::string label) {
    Mark(label);
    co_return;
  }
  // Expects `other` to hold this routine's own handle by the time the first wait ends. Stopping
  // does not cut the running code short: it goes on to the next co_await and ends there.
  Routine StopsItself(std::string label) {
    Mark(label + ".begin");
    co_await NextFrame();
    StopRoutine(other);
    Mark(label + ".after-stop");
    co_await NextFrame();
    Mark(label + ".never");
  }
  void VisitRefs(RefVisitor& v) override { v(other); }
};

class RoutineTest : public SceneTest {
 protected:
  Runner* MakeRunner(const std::string& name = "runner") {
    auto* r = scene.CreateGameObject(name)->AddComponent<Runner>();
    r->log = &events;
    return r;
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  // Moves the frame count from 0 to 1, so the marks below carry @1; tests that skip this start at
  // @0.
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames("a", 1));
  EXPECT_EQ(events, (std::vector<std::string>{"a.begin@1"}));
}

// A wait of 0.1 s is five frames of 0.02 s, so when begun in frame 1 it ends in frame 6.
TEST_F(RoutineTest, WaitsEndOnTheExpectedFrame) {
  struct Case {
    const char* name;
    Routine (Runner::*make)(std::string, float);
    float seconds;
    const char* end;
  };
  // Started during frame 1 (after the first Step): 0 seconds still ends on the next frame;
  // 1 second at 0.02 s per frame is 50 frames later.
  const Case cases[] = {
      {"zero", &Runner::Seconds, 0.f, "zero.end@2"},
      {"one", &Runner::Seconds, 1.f, "one.end@51"},
      {"tenth", &Runner::Seconds, 0.1f, "tenth.end@6"},
  };
  for (const Case& c : cases) {
    Scene local;
    std::vector<std::string> log;
    local.Step(kDt);
    auto* r = local.CreateGameObject("r")->AddComponent<Runner>();
    r->log = &log;
    r->StartRoutine((r->*c.make)(c.name, c.seconds));
    // Goes on to frame 61, well past the latest expected end in frame 51.
    for (int i = 0; i < 60; ++i) local.Step(kDt);
    ASSERT_EQ(log.size(), 2u) << c.name;
    EXPECT_EQ(log[1], c.end) << c.name;
  }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames("a", 3));
  // The three waits end in frames 2, 3 and 4; resuming twice in one frame would bring the end
  // forward.
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"a.begin@1", "a.end@4"}));
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterTheNextStep) {
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Physics("p"));
  // One frame of 0.02 s holds a physics step, so the wait ends within frame 2.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"p.begin@1", "p.end@2"}));
}

TEST_F(RoutineTest, WaiterResumesInTheFrameTheAwaitedRoutineEnds) {
  Frames(1);
  Runner* r = MakeRunner();
  RoutineHandle inner = r->StartRoutine(r->Frames("inner", 2));
  r->StartRoutine(r->Awaiting("outer", &inner));
  // Goes on to frame 4, so a waiter woken one frame late would show as outer.end@4 instead of @3.
  Frames(3);
  EXPECT_EQ(events,
            (std::vector<std::string>{"inner.begin@1", "outer.begin@1", "inner.end@3", "outer.end@3"}));
}

TEST_F(RoutineTest, WaitingOnAFinishedRoutineDoesNotSuspend) {
  Runner* r = MakeRunner();
  RoutineHandle done = r->StartRoutine(r->Immediate("done"));
  EXPECT_FALSE(done.IsRunning());
  // No frame is stepped in this test: both routines run to their end inside their start calls,
  // hence @0 throughout.
  r->StartRoutine(r->Awaiting("outer", &done));
  EXPECT_EQ(events, (std::vector<std::string>{"done@0", "outer.begin@0", "outer.end@0"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAndResumesItsParent) {
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Nested("n"));
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"n.begin@1", "n.child.begin@1", "n.child.end@3", "n.end@3"}));
}

TEST_F(RoutineTest, StopIsImmediateAndStopsNestedRoutines) {
  Frames(1);
  Runner* r = MakeRunner();
  RoutineHandle h = r->StartRoutine(r->Nested("n"));
  // Parent and child count separately. The count belongs to the pool, not to this scene, so it is
  // exact only while no other routine is running.
  EXPECT_EQ(RoutinePool::RunningCount(), 2u);
  r->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(RoutinePool::RunningCount(), 0u);
  // The child needed only two more frames, so a routine that survived the stop would have marked
  // its end by now.
  Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"n.begin@1", "n.child.begin@1"}));
}

TEST_F(RoutineTest, AComponentCannotStopAnothersRoutine) {
  Runner* a = MakeRunner("a");
  Runner* b = MakeRunner("b");
  RoutineHandle h = a->StartRoutine(a->Frames("a", 2));
  // The handle belongs to `a`, so this call has no effect.
  b->StopRoutine(h);
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingTheAwaitedRoutineReleasesTheWaiterNextFrame) {
  Frames(1);
  Runner* r = MakeRunner();
  RoutineHandle inner = r->StartRoutine(r->Frames("inner", 10));
  r->StartRoutine(r->Awaiting("outer", &inner));
  // The waiter is not resumed inside this call but in the next frame, although `inner` had nine
  // more frames to wait after that.
  r->StopRoutine(inner);
  Frames(1);
  EXPECT_EQ(events.back(), "outer.end@2");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Runner* r = MakeRunner();
  // The first step runs inside StartRoutine and pauses before `other` is read, so the assignment
  // comes in time.
  r->other = r->StartRoutine(r->StopsItself("s"));
  // The second frame is the one in which s.never@2 would appear if the routine had gone on.
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"s.begin@0", "s.after-stop@1"}));
  EXPECT_EQ(RoutinePool::RunningCount(), 0u);
}

TEST_F(RoutineTest, OwnerLifetimeRules) {
  enum class Action { DestroyObject, DestroyImmediate, DeactivateObject, DeactivateParent, DisableComponent };
  struct Case {
    Action action;
    bool keepsRunning;
  };
  const Case cases[] = {
      {Action::DestroyObject, false},    {Action::DestroyImmediate, false}, {Action::DeactivateObject, false},
      {Action::DeactivateParent, false}, {Action::DisableComponent, true},
  };
  for (const Case& c : cases) {
    Scene local;
    std::vector<std::string> log;
    GameObject* parent = local.CreateGameObject("parent");
    // Placed under `parent` so that DeactivateParent reaches the owner only through the hierarchy.
    GameObject* owner = local.CreateGameObject("owner", parent->transform());
    auto* r = owner->AddComponent<Runner>();
    r->log = &log;
    // A hundred frames cannot run out in the single step below, so a routine found ended was ended
    // by the action.
    RoutineHandle h = r->StartRoutine(r->Frames("a", 100));
    switch (c.action) {
      case Action::DestroyObject: Destroy(owner); break;
      case Action::DestroyImmediate: DestroyImmediate(owner); break;
      case Action::DeactivateObject: owner->SetActive(false); break;
      case Action::DeactivateParent: parent->SetActive(false); break;
      case Action::DisableComponent: r->SetEnabled(false); break;
    }
    local.Step(kDt);
    EXPECT_EQ(h.IsRunning(), c.keepsRunning) << static_cast<int>(c.action);
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
  LogCapture capture;
  Runner* r = MakeRunner();
  r->gameObject()->SetActive(false);
  // Calling Frames only creates the routine; its body first runs when it is started. The refused
  // start therefore leaves no mark, just an error and a handle that is not running.
  RoutineHandle h = r->StartRoutine(r->Frames("a", 1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, CopiedComponentStartsWithEmptyHandles) {
  Runner* r = MakeRunner();
  r->other = r->StartRoutine(r->Frames("a", 5));
  Runner* copy = Instantiate(r);
  // The copy must not share the original's routine, which runs on undisturbed.
  EXPECT_FALSE(copy->other.IsRunning());
  EXPECT_TRUE(r->other.IsRunning());
}

}  // namespace
}  // namespace hs
