/*
 * Drops, pushes and teleports small bodies through short scenes, then counts the contact callbacks
 * that the components on either side received. A test builds its own PhysicsTestContext, attaches
 * a ContactRecorder or a small local component, steps frames of 0.02 s and compares the log with
 * what the geometry predicts. Recorders have to be attached before the contact they should count,
 * and several tests turn on exactly that timing. The later tests change receivers, colliders or
 * bodies in the middle of a contact, where a begun contact must neither be reported again nor lose
 * its exit.
 */
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "engine/core/Routine.h"

namespace hs::test {
namespace {

// The floor's top is at y = 0 and the ball's radius is 0.25, so the ball drops 0.75, lands after
// roughly 0.4 s and stays down for the rest of the 3 s. A count of 1 on both sides therefore means
// that resting contact, renewed step after step, raises no further callbacks.
TEST(Contacts, CollisionEnterReachesBothSidesOncePerContact) {
  PhysicsTestContext ctx;
  GameObject* floor = ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  GameObject* ball = ctx.Ball("ball", {0, 1, 0});
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  ctx.Frames(150);  // falls, settles and rests for seconds
  // Fatal checks, because entries[0] is indexed just below and would be out of range on an empty
  // log.
  ASSERT_EQ(ballLog->Count("collision"), 1);
  ASSERT_EQ(floorLog->Count("collision"), 1);
  EXPECT_EQ(ballLog->entries[0].other, "floor");
  EXPECT_EQ(floorLog->entries[0].other, "ball");
  EXPECT_NEAR(ballLog->entries[0].normal.y, 1.f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(floorLog->entries[0].normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);

  // Lifted off and dropped again: a new contact, a new callback.
  ball->transform()->SetPosition({0, 1, 0});
  ctx.Frames(60);
  EXPECT_EQ(ballLog->Count("collision"), 2);
  EXPECT_EQ(floorLog->Count("collision"), 2);
}

// A small hop keeps the pair in Bullet's broadphase (its manifold lives on with no points), yet
// the landing is a new contact.
TEST(Contacts, LandingAfterAHopIsANewContact) {
  // The floor's top is y = 0, so the ball starts exactly touching it and the first 30 frames
  // record the initial contact.
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 0.25f, 0});
  auto* log = ball->AddComponent<ContactRecorder>();
  ctx.Frames(30);
  ASSERT_EQ(log->Count("collision"), 1);
  // Gravity takes 9.81 * 0.02 = 0.196 off the speed before each move, so the steps add about 1.21,
  // 0.82, 0.42 and 0.03 cm before the ball turns back. The continuous formula would give 3.3 cm
  // instead.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0.8f, 0});  // up about 2.5 cm
  int airborne = 0;
  // Steps one frame at a time because the ball is above the 2 cm mark for just a few frames; a
  // single Frames(30) would show it back on the floor.
  for (int i = 0; i < 30; ++i) {
    ctx.Frames(1);
    airborne += ball->transform()->position().y > 0.25f + 0.02f;  // past Bullet's 2 cm
  }
  // Guards the next check: without a frame beyond the 2 cm mark, the second callback would say
  // nothing about landing after a hop.
  EXPECT_GT(airborne, 0);
  EXPECT_EQ(log->Count("collision"), 2);
}

TEST(Contacts, CollisionCarriesTheImpactVelocity) {
  // Keeps a copy of the last collision so that its fields can be examined after the step that
  // delivered it.
  struct Impact final : ComponentT<Impact> {
    Collision last;
    void OnCollisionEnter(const Collision& c) override { last = c; }
  };
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 0.3f, 0});
  // The ball's underside is 0.05 above the floor and this speed covers 0.1 in a step, so the hit
  // comes almost at once, with gravity adding little to the 5 units per second.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, -5, 0});
  auto* impact = ball->AddComponent<Impact>();
  ctx.Frames(5);
  // Fails here if no callback came, since the fields below would then be those of a default
  // Collision.
  ASSERT_TRUE(impact->last.collider);
  EXPECT_EQ(impact->last.rigidbody, nullptr);  // the floor has no body
  // Seen from the ball, the relative velocity points down into the floor. It has to be the speed
  // of approach: a value read after the contact was resolved would be near zero.
  EXPECT_LT(impact->last.relativeVelocity.y, -4.f);
  EXPECT_NEAR(impact->last.point.y, 0.f, 0.05f);
}

// The zone fills y from -0.25 to 0.25, so a ball of radius 0.1 overlaps it while its centre is
// between 0.35 and -0.35. In 0.8 s of free fall from 1.5 it drops more than 3 units, which takes
// it in at the top and out at the bottom.
TEST(Contacts, TriggerEnterAndExitOnceEach) {
  PhysicsTestContext ctx;
  GameObject* zone = ctx.Box("zone", {0, 0, 0}, {2, 0.5f, 2});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  GameObject* ball = ctx.Ball("ball", {0, 1.5f, 0}, 0.1f);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  ctx.Frames(40);  // falls through the zone, nothing stops it
  EXPECT_LT(ball->transform()->position().y, -1.f);
  EXPECT_EQ(ballLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->Count("exit"), 1);
  EXPECT_EQ(ballLog->Count("collision"), 0);
  // Checking the total size also rules out a stray collision entry on the zone, and makes the two
  // indexed reads valid.
  ASSERT_EQ(zoneLog->entries.size(), 2u);
  EXPECT_EQ(zoneLog->entries[0].kind, "enter");
  EXPECT_EQ(zoneLog->entries[1].kind, "exit");
  EXPECT_EQ(zoneLog->entries[1].other, "ball");
}

// The wall spans x from -0.5 to 0.5 and the probe's radius is 0.2, so they overlap while |x| <
// 0.7. With x = 3 - 0.2 * i that is from i = 12 (0.6) to i = 18 (-0.6): one entry and one exit,
// although the wall has no Rigidbody and the probe is moved by its transform.
TEST(Contacts, KinematicTriggerSeesStaticColliders) {
  PhysicsTestContext ctx;
  ctx.Box("wall", {0, 0, 0});
  GameObject* probe = ctx.Sphere("probe", {3, 0, 0}, 0.2f);
  probe->GetComponent<SphereCollider>()->SetIsTrigger(true);
  probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* log = probe->AddComponent<ContactRecorder>();
  for (int i = 0; i < 30; ++i) {
    probe->transform()->SetPosition({3.f - 0.2f * static_cast<float>(i), 0, 0});
    ctx.Frames(1);
  }
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 1);
}

// The boxes overlap from x = 0 to 0.5 and one is a trigger, but neither has a Rigidbody, so the
// pair must stay silent even with a recorder attached.
TEST(Contacts, TwoStaticCollidersNeverReport) {
  PhysicsTestContext ctx;
  auto* a = ctx.Box("a", {0, 0, 0})->AddComponent<ContactRecorder>();
  GameObject* b = ctx.Box("b", {0.5f, 0, 0});
  b->GetComponent<BoxCollider>()->SetIsTrigger(true);
  ctx.Frames(5);
  EXPECT_TRUE(a->entries.empty());
}

// Five balls start at the same height, 1 unit apart, so they reach the floor together without
// touching one another. The first callbacks then destroy objects while other contacts of the same
// step may still be waiting for delivery.
TEST(Contacts, DestroyingTheOtherSideInsideTheCallbackIsSafe) {
  struct DestroysOther final : ComponentT<DestroysOther> {
    void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.gameObject.Get()); }
  };
  PhysicsTestContext ctx;
  GameObject* floor = ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->AddComponent<DestroysOther>();
  for (int i = 0; i < 5; ++i) ctx.Ball("ball" + std::to_string(i), {static_cast<float>(i), 0.3f, 0});
  ctx.Frames(30);
  // Just the floor may remain, both as a scene object and as an object in the physics world; a
  // ball left in either would show up here.
  EXPECT_EQ(ctx.scene.objectCount(), 1u);
  EXPECT_EQ(ctx.world.objectCount(), 1);
}

TEST(Contacts, PhysicsStepWaitsResumeAfterTheCallbacks) {
  // The callback sets a flag and the routine polls it after each physics step, so the moment the
  // routine finishes reveals which of the two ran first.
  struct Watcher final : ComponentT<Watcher> {
    bool touched = false;
    bool sawTouchAfterStep = false;
    void OnCollisionEnter(const Collision&) override { touched = true; }
    Routine Watch() {
      while (!touched) co_await NextPhysicsStep();
      sawTouchAfterStep = true;
    }
  };
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 0.26f, 0});
  auto* watcher = ball->AddComponent<Watcher>();
  watcher->StartRoutine(watcher->Watch());
  // Stops on the very frame that delivers the callback. Another frame would let a routine resumed
  // too early catch up and hide the wrong order.
  for (int i = 0; i < 20 && !watcher->touched; ++i) ctx.Frames(1);
  ASSERT_TRUE(watcher->touched);
  EXPECT_TRUE(watcher->sawTouchAfterStep) << "the wait resumes in the same step as the callback";
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Destroys what enters, then a recorder on the same object hears of the entry, or not.
TEST(Contacts, LaterTriggerReceiversSeeALiveColliderOrNone) {
  // Destroys either the whole entering object or just its collider, the two ways in which the
  // reference handed to later receivers could go stale.
  struct DestroysEntering final : ComponentT<DestroysEntering> {
    bool wholeObject = true;
    void OnTriggerEnter(Collider& other) override {
      if (wholeObject)
        DestroyImmediate(other.gameObject());
      else
        DestroyImmediate(&other);
    }
  };
  // Four fresh worlds: the destroyer sits on the static zone or on the falling ball, and removes
  // the other side's object or its collider.
  for (const bool zoneDestroys : {true, false}) {
    for (const bool wholeObject : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "zone destroys " << zoneDestroys << ", object " << wholeObject);
      PhysicsTestContext ctx;
      GameObject* zone = ctx.Box("zone", {0, 0, 0}, {2, 0.5f, 2});
      zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
      GameObject* ball = ctx.Ball("ball", {0, 0.6f, 0}, 0.1f);
      GameObject* destroyer = zoneDestroys ? zone : ball;
      // Added before the recorder, because the test needs the destruction to come first when both
      // components receive the same entry.
      destroyer->AddComponent<DestroysEntering>()->wholeObject = wholeObject;
      auto* recorder = destroyer->AddComponent<ContactRecorder>();
      ctx.Frames(20);
      // Empty rules out an exit as well as an entry: the recorder must not hear the end of an
      // overlap whose beginning was withheld from it.
      EXPECT_TRUE(recorder->entries.empty());
      // Destroying the object leaves one of the two in the scene; destroying just the collider
      // leaves both.
      EXPECT_EQ(ctx.scene.objectCount(), wholeObject ? 1u : 2u);
    }
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A kinematic trigger probe passes through a wall in 30 frames; half-way, inside the wall, the
// case changes who listens or what is in the world. Only objects with receivers are followed, so
// these are the moments where a pair's history must not be lost or invented.
struct MidContactCase {
  const char* name;
  bool probeListens, wallListens;
  // A plain function pointer, so the lambdas in the table cannot capture. The context is passed in
  // for a change that has to step frames itself.
  void (*change)(GameObject* probe, PhysicsTestContext& ctx);
  // Counted on the recorders that exist at the end (the probe's last one and the wall's).
  int probeEnters, probeExits, wallEnters, wallExits;
};

// A count of -1 marks a probe with no recorder at the end, so nothing is checked for it. A
// recorder added inside gets 0 entries and 1 exit, as the overlap began before it existed. For the
// listening wall, disabling the probe's collider counts as an exit while destroying the probe does
// not, and a rebuild with a new radius that still overlaps adds neither.
const MidContactCase kMidContactCases[] = {
    {"receiver added inside", false, false,
     [](GameObject* probe, PhysicsTestContext&) { probe->AddComponent<ContactRecorder>(); }, 0, 1, 0, 0},
    {"only receiver replaced inside", true, false,
     [](GameObject* probe, PhysicsTestContext&) {
       DestroyImmediate(probe->GetComponent<ContactRecorder>());
       probe->AddComponent<ContactRecorder>();
     },
     0, 1, 0, 0},
    {"only receiver removed, another added a frame later", true, false,
     [](GameObject* probe, PhysicsTestContext& ctx) {
       DestroyImmediate(probe->GetComponent<ContactRecorder>());
       // Runs a whole step with no receiver on either side, so the pair has to be remembered
       // through a step in which nobody listens to it.
       ctx.Frames(1);
       probe->AddComponent<ContactRecorder>();
     },
     0, 1, 0, 0},
    {"probe's receiver removed, wall listening", true, true,
     [](GameObject* probe, PhysicsTestContext&) { DestroyImmediate(probe->GetComponent<ContactRecorder>()); },
     -1, -1, 1, 1},
    {"probe destroyed inside", false, true,
     [](GameObject* probe, PhysicsTestContext&) { DestroyImmediate(probe); }, -1, -1, 1, 0},
    {"probe's collider disabled inside", false, true,
     [](GameObject* probe, PhysicsTestContext&) { probe->GetComponent<SphereCollider>()->SetEnabled(false); },
     -1, -1, 1, 1},
    {"probe rebuilt inside", true, true,
     [](GameObject* probe, PhysicsTestContext&) { probe->GetComponent<SphereCollider>()->SetRadius(0.25f); },
     1, 1, 1, 1},
};

TEST(Contacts, ReceiversAndCollidersChangingMidContactKeepThePairsHistory) {
  for (const MidContactCase& c : kMidContactCases) {
    SCOPED_TRACE(c.name);
    PhysicsTestContext ctx;
    GameObject* wall = ctx.Box("wall", {0, 0, 0});
    ContactRecorder* wallLog = c.wallListens ? wall->AddComponent<ContactRecorder>() : nullptr;
    GameObject* probe = ctx.Sphere("probe", {3, 0, 0}, 0.2f);
    probe->GetComponent<SphereCollider>()->SetIsTrigger(true);
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    if (c.probeListens) probe->AddComponent<ContactRecorder>();
    // A Ref rather than the raw pointer, because one case destroys the probe and the loop goes on
    // stepping afterwards.
    const Ref<GameObject> probeRef(probe);
    for (int i = 0; i < 30; ++i) {
      if (GameObject* p = probeRef.Get())
        p->transform()->SetPosition({3.f - 0.2f * static_cast<float>(i), 0, 0});
      ctx.Frames(1);
      // At i = 15 the probe is at x = 0, the middle of an overlap that lasts from i = 12 to i =
      // 18. The change runs after that frame's step, so the entry has already been delivered to
      // whoever listened.
      if (i == 15) c.change(probeRef.Get(), ctx);
    }
    // Looked up again at the end, since a change may have removed or replaced the recorder added
    // at the start. The wall's pointer can be kept because none of the changes touches the wall.
    const ContactRecorder* probeLog = probeRef ? probeRef->GetComponent<ContactRecorder>() : nullptr;
    if (c.probeEnters >= 0) {
      ASSERT_TRUE(probeLog);
      EXPECT_EQ(probeLog->Count("enter"), c.probeEnters);
      EXPECT_EQ(probeLog->Count("exit"), c.probeExits);
    }
    if (wallLog) {
      EXPECT_EQ(wallLog->Count("enter"), c.wallEnters);
      EXPECT_EQ(wallLog->Count("exit"), c.wallExits);
    }
  }
}

// A ball that came to rest before anyone listened: its contact has begun, so a receiver added
// then hears of the next landing only.
TEST(Contacts, ReceiverAddedToARestingBallHearsTheNextLandingOnly) {
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 0.25f, 0});
  // The ball starts at its resting height, so its contact begins in these frames with no receiver
  // attached.
  ctx.Frames(30);
  auto* log = ball->AddComponent<ContactRecorder>();
  ctx.Frames(30);
  EXPECT_EQ(log->Count("collision"), 0);
  // Lifting it ends the old contact, and the 1.2 s that follow are ample for a 0.75 drop.
  ball->transform()->SetPosition({0, 1, 0});
  ctx.Frames(60);
  EXPECT_EQ(log->Count("collision"), 1);
}

// A resting ball whose body is rebuilt (its mass changed) goes on touching the floor.
TEST(Contacts, BodyRebuiltWhileRestingIsNoNewContact) {
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 0.26f, 0});
  auto* log = ball->AddComponent<ContactRecorder>();
  ctx.Frames(30);
  ASSERT_EQ(log->Count("collision"), 1);
  // Changed in the middle of a contact that was already reported; the count must still be 1 after
  // 30 more frames.
  ball->GetComponent<Rigidbody>()->SetMass(2.f);
  ctx.Frames(30);
  EXPECT_EQ(log->Count("collision"), 1);
}

}  // namespace
}  // namespace hs::test
