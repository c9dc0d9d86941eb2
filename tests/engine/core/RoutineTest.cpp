#include "engine/core/Routine.h"

#include <cmath>
#include <limits>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

// Records "<label>@<frame>" at each step of its routines.
class Runner : public ComponentT<Runner> {
 public:
  std::vector<std::string>* log = nullptr;
  RoutineHandle other;

  void Mark(const std::string& label) {
    log->push_back(label + "@" + std::to_string(scene()->time().frameCount));
  }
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
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames("a", 1));
  EXPECT_EQ(events, (std::vector<std::string>{"a.begin@1"}));
}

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
    for (int i = 0; i < 60; ++i) local.Step(kDt);
    ASSERT_EQ(log.size(), 2u) << c.name;
    EXPECT_EQ(log[1], c.end) << c.name;
  }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames("a", 3));
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"a.begin@1", "a.end@4"}));
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterTheNextStep) {
  Frames(1);
  Runner* r = MakeRunner();
  r->StartRoutine(r->Physics("p"));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"p.begin@1", "p.end@2"}));
}

TEST_F(RoutineTest, WaiterResumesInTheFrameTheAwaitedRoutineEnds) {
  Frames(1);
  Runner* r = MakeRunner();
  RoutineHandle inner = r->StartRoutine(r->Frames("inner", 2));
  r->StartRoutine(r->Awaiting("outer", &inner));
  Frames(3);
  EXPECT_EQ(events,
            (std::vector<std::string>{"inner.begin@1", "outer.begin@1", "inner.end@3", "outer.end@3"}));
}

TEST_F(RoutineTest, WaitingOnAFinishedRoutineDoesNotSuspend) {
  Runner* r = MakeRunner();
  RoutineHandle done = r->StartRoutine(r->Immediate("done"));
  EXPECT_FALSE(done.IsRunning());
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
  EXPECT_EQ(RoutinePool::RunningCount(), 2u);
  r->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(RoutinePool::RunningCount(), 0u);
  Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"n.begin@1", "n.child.begin@1"}));
}

TEST_F(RoutineTest, AComponentCannotStopAnothersRoutine) {
  Runner* a = MakeRunner("a");
  Runner* b = MakeRunner("b");
  RoutineHandle h = a->StartRoutine(a->Frames("a", 2));
  b->StopRoutine(h);
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingTheAwaitedRoutineReleasesTheWaiterNextFrame) {
  Frames(1);
  Runner* r = MakeRunner();
  RoutineHandle inner = r->StartRoutine(r->Frames("inner", 10));
  r->StartRoutine(r->Awaiting("outer", &inner));
  r->StopRoutine(inner);
  Frames(1);
  EXPECT_EQ(events.back(), "outer.end@2");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Runner* r = MakeRunner();
  r->other = r->StartRoutine(r->StopsItself("s"));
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
    GameObject* owner = local.CreateGameObject("owner", parent->transform());
    auto* r = owner->AddComponent<Runner>();
    r->log = &log;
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
  RoutineHandle h = r->StartRoutine(r->Frames("a", 1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, CopiedComponentStartsWithEmptyHandles) {
  Runner* r = MakeRunner();
  r->other = r->StartRoutine(r->Frames("a", 5));
  Runner* copy = Instantiate(r);
  EXPECT_FALSE(copy->other.IsRunning());
  EXPECT_TRUE(r->other.IsRunning());
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// A manager whose member routine another object's routine awaits or starts. It touches its own
// fields after every wait, so running past its object's death shows under ASan.
class Fader : public ComponentT<Fader> {
 public:
  std::vector<std::string>* log = nullptr;
  int steps = 0;
  Routine FadeRoutine(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++steps;
      co_await NextFrame();
    }
    log->push_back("fade.end");
  }
};

class FadeWaiter : public ComponentT<FadeWaiter> {
 public:
  std::vector<std::string>* log = nullptr;
  Ref<Fader> fader;
  Routine AwaitFade() {
    if (fader) co_await fader->FadeRoutine(10);
    log->push_back("after@" + std::to_string(scene()->time().frameCount));
  }
  void VisitRefs(RefVisitor& v) override { v(fader); }
};

TEST_F(RoutineTest, AMemberRoutineBelongsToItsOwnObject) {
  enum class End { DestroyImmediate, DestroyAtFrameEnd, Deactivate, DestroyComponent };
  const End ends[] = {End::DestroyImmediate, End::DestroyAtFrameEnd, End::Deactivate, End::DestroyComponent};
  for (const bool awaited : {true, false}) {
    for (const End end : ends) {
      SCOPED_TRACE(::testing::Message() << "awaited " << awaited << ", end " << static_cast<int>(end));
      Scene local;
      std::vector<std::string> log;
      auto* fader = local.CreateGameObject("fader")->AddComponent<Fader>();
      fader->log = &log;
      auto* waiter = local.CreateGameObject("waiter")->AddComponent<FadeWaiter>();
      waiter->log = &log;
      waiter->fader = fader;
      local.Step(kDt);  // frame 1
      RoutineHandle fade;
      if (awaited)
        waiter->StartRoutine(waiter->AwaitFade());
      else
        fade = waiter->StartRoutine(fader->FadeRoutine(10));
      EXPECT_EQ(fader->liveRoutineCount(), 1);
      EXPECT_EQ(waiter->liveRoutineCount(), awaited ? 1 : 0);
      local.Step(kDt);  // frame 2
      switch (end) {
        case End::DestroyImmediate: DestroyImmediate(fader->gameObject()); break;
        case End::DestroyAtFrameEnd: Destroy(fader->gameObject()); break;
        case End::Deactivate: fader->gameObject()->SetActive(false); break;
        case End::DestroyComponent: DestroyImmediate(fader); break;
      }
      for (int i = 0; i < 20; ++i) local.Step(kDt);
      EXPECT_FALSE(fade.IsRunning());
      // The fade stopped with its object; the waiter went on the frame after.
      if (awaited)
        EXPECT_EQ(log, (std::vector<std::string>{end == End::DestroyAtFrameEnd ? "after@4" : "after@3"}));
      else
        EXPECT_TRUE(log.empty());
      EXPECT_EQ(RoutinePool::RunningCount(), 0u);
    }
  }
}

TEST_F(RoutineTest, AMemberRoutineOfAnInactiveObjectDoesNotStart) {
  LogCapture capture;
  auto* fader = scene.CreateGameObject("fader")->AddComponent<Fader>();
  fader->log = &events;
  fader->gameObject()->SetActive(false);
  auto* waiter = scene.CreateGameObject("waiter")->AddComponent<FadeWaiter>();
  waiter->log = &events;
  waiter->fader = fader;
  EXPECT_FALSE(waiter->StartRoutine(fader->FadeRoutine(3)).IsRunning());
  waiter->StartRoutine(waiter->AwaitFade());  // skips the fade and goes on at once
  EXPECT_EQ(events, (std::vector<std::string>{"after@0"}));
  EXPECT_EQ(fader->steps, 0);
  EXPECT_EQ(capture.Matching("'fader' is inactive").size(), 2u);
}

Routine CountFrames(int frames, int* counter) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, FreeAndLambdaRoutinesBelongToTheirStarter) {
  Runner* starter = MakeRunner("starter");
  Runner* bystander = MakeRunner("bystander");
  int freeCount = 0, lambdaCount = 0;
  auto lambda = [](int* counter) -> Routine {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  };
  RoutineHandle free = starter->StartRoutine(CountFrames(100, &freeCount));
  RoutineHandle fromLambda = starter->StartRoutine(lambda(&lambdaCount));
  DestroyImmediate(bystander->gameObject());
  Frames(2);
  EXPECT_TRUE(free.IsRunning());
  EXPECT_TRUE(fromLambda.IsRunning());
  starter->gameObject()->SetActive(false);
  EXPECT_FALSE(free.IsRunning());
  EXPECT_FALSE(fromLambda.IsRunning());
  EXPECT_EQ(freeCount, 3);
  EXPECT_EQ(lambdaCount, 3);
}

// Destroys its own object or itself from a routine, and never touches `this` afterwards.
class SelfDestroyer : public ComponentT<SelfDestroyer> {
 public:
  enum class When { AfterAWait, AtItsEnd, FromANestedRoutine };
  bool wholeObject = true;

  Routine Run(When when) {
    co_await NextFrame();
    if (when == When::FromANestedRoutine) {
      co_await Nested();
      co_return;
    }
    Kill();
    if (when == When::AfterAWait) co_await NextFrame();
  }
  Routine Nested() {
    co_await NextFrame();
    Kill();
    co_await NextFrame();
  }
  void Kill() {
    if (wholeObject)
      DestroyImmediate(gameObject());
    else
      DestroyImmediate(this);
  }
};

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectOrComponent) {
  using When = SelfDestroyer::When;
  for (const bool wholeObject : {true, false}) {
    for (const When when : {When::AfterAWait, When::AtItsEnd, When::FromANestedRoutine}) {
      SCOPED_TRACE(::testing::Message() << "object " << wholeObject << ", when " << static_cast<int>(when));
      Scene local;
      GameObject* object = local.CreateGameObject("doomed");
      auto* doomed = object->AddComponent<SelfDestroyer>();
      doomed->wholeObject = wholeObject;
      const Ref<SelfDestroyer> ref = doomed;
      doomed->StartRoutine(doomed->Run(when));
      for (int i = 0; i < 5; ++i) local.Step(kDt);
      EXPECT_FALSE(ref);
      EXPECT_EQ(local.objectCount(), wholeObject ? 0u : 1u);
      EXPECT_EQ(RoutinePool::RunningCount(), 0u);
    }
  }
}

class Chain : public ComponentT<Chain> {
 public:
  int finished = 0;
  Routine Link(RoutineHandle previous) {
    co_await previous;
    ++finished;
  }
  Routine Nest(int depth) {
    if (depth == 0)
      co_await NextFrame();
    else
      co_await Nest(depth - 1);
    ++finished;
  }
};

TEST_F(RoutineTest, LongChainsOfWaitersEndWithoutDeepRecursion) {
  constexpr int kLength = 20000;
  enum class Shape { HandleChainEnds, NestedChainEnds, NestedChainStopped };
  for (const Shape shape : {Shape::HandleChainEnds, Shape::NestedChainEnds, Shape::NestedChainStopped}) {
    SCOPED_TRACE(static_cast<int>(shape));
    Scene local;
    auto* chain = local.CreateGameObject("chain")->AddComponent<Chain>();
    RoutineHandle top;
    if (shape == Shape::HandleChainEnds) {
      top = chain->StartRoutine(chain->Nest(0));
      for (int i = 0; i < kLength; ++i) top = chain->StartRoutine(chain->Link(top));
    } else {
      top = chain->StartRoutine(chain->Nest(kLength));
    }
    EXPECT_EQ(RoutinePool::RunningCount(), static_cast<size_t>(kLength + 1));
    if (shape == Shape::NestedChainStopped) chain->StopRoutine(top);
    local.Step(kDt);
    EXPECT_FALSE(top.IsRunning());
    EXPECT_EQ(chain->finished, shape == Shape::NestedChainStopped ? 0 : kLength + 1);
    EXPECT_EQ(RoutinePool::RunningCount(), 0u);
  }
}

TEST_F(RoutineTest, NonFiniteTimeIsRefused) {
  LogCapture capture;
  scene.Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isfinite(scene.time().time));
  EXPECT_EQ(scene.time().deltaTime, 0.f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "frame time"));
  Frames(1);
  EXPECT_NEAR(scene.time().time, kDt, 1e-6);

  Runner* r = MakeRunner();
  r->StartRoutine(r->Seconds("nan", std::numeric_limits<float>::quiet_NaN()));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"nan.begin@2", "nan.end@3"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "WaitSeconds"));
}

// Waits for `awaited` once its first frame has passed, so that it can be given its own handle.
class SelfAwaiter : public ComponentT<SelfAwaiter> {
 public:
  RoutineHandle awaited;
  bool ended = false;
  Routine AwaitLater() {
    co_await NextFrame();
    co_await awaited;
    ended = true;
  }
};

TEST_F(RoutineTest, AwaitingItsOwnHandleIsRefused) {
  LogCapture capture;
  auto* r = scene.CreateGameObject("r")->AddComponent<SelfAwaiter>();
  r->awaited = r->StartRoutine(r->AwaitLater());
  Frames(1);
  // The wait could never end: it is refused and the routine goes on at once.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "its own handle"));
  EXPECT_TRUE(r->ended);
  EXPECT_EQ(RoutinePool::RunningCount(), 0u);
}

}  // namespace
}  // namespace hs
