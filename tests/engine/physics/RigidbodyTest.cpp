/*
 * Runs small physics scenes frame by frame and checks how a Rigidbody moves, sleeps, collides and
 * handles numbers that are not finite. A test builds a PhysicsTestContext, puts boxes, balls or
 * meshes into it, sets up the body and calls Frames, where one frame advances the simulation by
 * 0.02 s. Results are read back through the Transform or the body's velocities, so both the
 * simulation and the write-back to the scene are exercised. Tests that expect an error line create
 * their LogCapture before the bad call and search it afterwards. Loops over cases build a new
 * context each time, so no state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestContext.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace hs::test {
namespace {

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vector3 expectedVelocity;  // after one step, mass 2, no gravity, applied (0, 0, 4)
  bool immediate;            // visible before the step
};

// Worked for an input of 4 on mass 2 and a step of 0.02: Force gives 4 / 2 * 0.02 = 0.04,
// Acceleration ignores mass and gives 0.08, Impulse ignores the step and gives 4 / 2 = 2,
// VelocityChange ignores both and gives 4.
const ForceCase kForceCases[] = {
    {"Force", ForceMode::Force, {0, 0, 4.f / 2.f * 0.02f}, false},
    {"Acceleration", ForceMode::Acceleration, {0, 0, 4.f * 0.02f}, false},
    {"Impulse", ForceMode::Impulse, {0, 0, 2.f}, true},
    {"VelocityChange", ForceMode::VelocityChange, {0, 0, 4.f}, true},
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByMassAndStep) {
  const ForceCase& c = GetParam();
  PhysicsTestContext ctx;
  auto* rb = ctx.Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0.f);
  rb->SetMass(2.f);
  rb->AddForce({0, 0, 4}, c.mode);
  // Force and Acceleration must still read 0 here because they are integrated by the next step,
  // while the other two modes change the velocity inside the call.
  EXPECT_NEAR(rb->velocity().z, c.immediate ? c.expectedVelocity.z : 0.f, 1e-5f);
  ctx.Frames(1);
  EXPECT_NEAR(rb->velocity().z, c.expectedVelocity.z, 1e-5f);
  ctx.Frames(1);  // forces last one step, velocity changes stay
  EXPECT_NEAR(rb->velocity().z, c.expectedVelocity.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes, ::testing::ValuesIn(kForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, TorqueImpulseSpinsTheBody) {
  PhysicsTestContext ctx;
  auto* rb = ctx.Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().y, 1.f, 1e-5f);
  // VelocityChange ignores inertia, so the body turns at about 1 rad/s. Ten steps make about 0.2
  // rad, and the dot product of the two quaternions is the cosine of half that angle, about 0.995.
  // The absolute value is needed because q and -q are the same rotation.
  const Quaternion before = rb->transform()->rotation();
  ctx.Frames(10);
  EXPECT_LT(std::abs(glm::dot(before, rb->transform()->rotation())), 0.9999f);
}

TEST(Rigidbody, DragDecaysVelocityByOneOverOnePlusDragDt) {
  PhysicsTestContext ctx;
  auto* rb = ctx.Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(2.f);
  rb->SetAngularDrag(6.f);
  rb->SetVelocity({10, 0, 0});
  rb->SetAngularVelocity({0, 5, 0});
  ctx.Frames(50);
  // Drag divides the velocity by 1 + drag * dt at every step: 10 / 1.04^50 is about 1.41 and 5 /
  // 1.12^50 about 0.017. The second value is so small that it gets a tighter tolerance. An
  // exponential decay, 10 * exp(-2) = 1.35, would fail.
  EXPECT_NEAR(rb->velocity().x, 10.f / std::pow(1.f + 2.f * 0.02f, 50.f), 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, 5.f / std::pow(1.f + 6.f * 0.02f, 50.f), 1e-4f);
}

TEST(Rigidbody, FallsUnderGravityAndMovesItsTransform) {
  PhysicsTestContext ctx;
  GameObject* ball = ctx.Ball("ball", {0, 10, 0});
  ctx.Frames(50);  // one second
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
  // The step updates velocity before position, so the fall is 9.81 * 0.02^2 * (1 + ... + 50) =
  // 5.00 rather than the exact 4.905. The tolerance of 0.15 covers that difference.
  EXPECT_NEAR(ball->transform()->position().y, 10.f - 0.5f * 9.81f, 0.15f);
}

TEST(Rigidbody, TeleportingTheTransformMovesTheBodyAndKeepsVelocity) {
  PhysicsTestContext ctx;
  GameObject* ball = ctx.Ball("ball", {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  ctx.Frames(1);
  // The first frame has moved the ball to x = 0.02, and this puts x back to 0. The next step must
  // start from the new pose with the old velocity, which gives x = 0.02 again; 0.04 would mean
  // that the body had ignored the teleport.
  ball->transform()->SetPosition({0, 5, 0});
  ctx.Frames(1);
  EXPECT_NEAR(ball->transform()->position().y, 5.f, 1e-5f);
  EXPECT_NEAR(ball->transform()->position().x, 0.02f, 1e-4f);
}

TEST(Rigidbody, KinematicTriggerNoLongerSupportsWhatRestsOnIt) {
  PhysicsTestContext ctx;
  GameObject* plate = ctx.Box("plate", {0, -0.5f, 0}, {4, 1, 4});
  plate->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* ball = ctx.Ball("ball", {0, 0.3f, 0});
  ctx.Frames(250);  // long enough for the plate, then the ball, to fall asleep
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  // The ball is asleep at this point, and a sleeping body is not moved by the step. The switch to
  // a trigger must therefore wake it, or it would hang at y = 0.25. Once awake it falls about 1.8
  // in 30 frames, well below the limit checked.
  plate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  ctx.Frames(30);
  EXPECT_LT(ball->transform()->position().y, -0.5f);
}

TEST(Rigidbody, KinematicToggleStopsAndRestartsSimulation) {
  PhysicsTestContext ctx;
  GameObject* ball = ctx.Ball("ball", {0, 10, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  ctx.Frames(10);
  rb->SetIsKinematic(true);
  const float heldAt = ball->transform()->position().y;
  ctx.Frames(20);
  // Compared exactly: a kinematic body's Transform must not be written by the step, not even with
  // a rounding difference.
  EXPECT_EQ(ball->transform()->position().y, heldAt);
  ball->transform()->SetPosition({0, 8, 0});  // moved by code only
  ctx.Frames(5);
  EXPECT_EQ(ball->transform()->position().y, 8.f);
  rb->SetIsKinematic(false);
  ctx.Frames(10);
  // Starting from rest at y = 8, ten steps fall 9.81 * 0.0004 * 55 = 0.22, to about 7.78. A body
  // left kinematic or asleep after the switch would stay at 8.
  EXPECT_LT(ball->transform()->position().y, 7.9f);
}

TEST(Rigidbody, KinematicBodyPushesDynamicOnes) {
  PhysicsTestContext ctx;
  GameObject* pusher = ctx.Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
  ctx.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = ctx.Ball("ball", {0, 0.25f, 0});
  for (int i = 0; i < 50; ++i) {
    // The pusher advances 0.05 a frame, from x = -2 to 0.45. Its front face is 0.5 ahead of its
    // centre and reaches the ball's surface at x = -0.25 when i is 25, so the second half of the
    // loop does the pushing.
    pusher->transform()->SetPosition({-2.f + 0.05f * static_cast<float>(i), 0.5f, 0});
    ctx.Frames(1);
  }
  EXPECT_GT(ball->transform()->position().x, 0.2f);
}

TEST(Rigidbody, ContinuousDetectionStopsAFastSmallBodyAtAThinWall) {
  for (CollisionDetectionMode mode :
       {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
    PhysicsTestContext ctx;
    ctx.Box("wall", {0, 0, 5}, {4, 4, 0.05f});
    GameObject* ball = ctx.Ball("ball", {0, 0, 0}, 0.05f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(mode);
    // The ball's centre is at z = 4 after two steps and at 6 after three. It touches the wall only
    // between about 4.925 and 5.075, so no step ends in contact and only a sweep can find the
    // wall.
    rb->SetVelocity({0, 0, 100});  // 2 units a step
    ctx.Frames(10);
    const bool passed = ball->transform()->position().z > 5.f;
    // The discrete run is required to pass through. It proves that the speed and wall really allow
    // tunnelling, without which the continuous run would show nothing.
    EXPECT_EQ(passed, mode == CollisionDetectionMode::Discrete) << static_cast<int>(mode);
  }
}

// A body sweeps only once a step moves it by more than its inner radius: slower, it cannot cross a
// surface of no thickness between two steps without touching it on one. Speeds around that
// threshold, each from starting points spread over one step's motion, never pass a quad.
TEST(Rigidbody, ContinuousDetectionNeverPassesAFaceOfNoThicknessAroundTheSweepThreshold) {
  constexpr float kRadius = 0.05f;
  for (const float perStep : {0.5f, 0.9f, 1.0f, 1.1f, 1.5f, 3.f}) {
    for (int phase = 0; phase < 8; ++phase) {
      SCOPED_TRACE(::testing::Message() << perStep << " radii a step, phase " << phase);
      PhysicsTestContext ctx;
      GameObject* face = ctx.Mesh("face", {0, 0, 1}, QuadFacingMinusZ());
      face->transform()->SetLocalScale(Vector3(4.f));
      const float step = perStep * kRadius;
      // Starting further back by eighths of a step shifts where the steps land relative to the
      // face, so the last position before it differs from phase to phase.
      GameObject* ball = ctx.Ball("ball", {0, 0, -static_cast<float>(phase) * step / 8.f}, kRadius);
      auto* rb = ball->GetComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
      // Turns a distance per step into a speed: at 1.0 radii a step is 0.05, and 0.05 / 0.02 gives
      // 2.5 units a second.
      rb->SetVelocity({0, 0, step / testing::SceneHarness::kDt});
      // The frame count scales with the step so that an unhindered ball would travel more than 2
      // units, twice the distance to the face. A slow ball thus cannot succeed just by not
      // arriving.
      ctx.Frames(static_cast<int>(2.f / step) + 10);
      EXPECT_LT(ball->transform()->position().z, 1.f);
    }
  }
}

TEST(Rigidbody, ScaledAndOffsetColliderKeepsTheObjectPose) {
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* o = ctx.scene.CreateGameObject("offset");
  o->transform()->SetPosition({0, 2, 0});
  o->transform()->SetLocalScale(Vector3(2.f));
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(Vector3(0.5f));
  box->SetCenter({0, 0.25f, 0});  // the box spans local y 0..0.5, world 0..1 above the origin
  o->AddComponent<Rigidbody>();
  ctx.Frames(150);
  // The scaled centre lies 0.25 * 2 = 0.5 above the origin and the scaled half height is also 0.5,
  // so the object's origin ends on the floor at y = 0. Writing the box's centre into the Transform
  // without taking the offset off would give 0.5.
  EXPECT_NEAR(o->transform()->position().y, 0.f, 0.02f);
  EXPECT_NEAR(box->bounds().size().y, 1.f, 1e-3f);
}

TEST(Rigidbody, SameSceneTwiceGivesTheSameResult) {
  // Builds, runs and drops a whole world per call, so the second run can differ only through
  // something that outlives a world or varies between runs, such as an order taken from addresses.
  auto run = []() {
    PhysicsTestContext ctx;
    ctx.Mesh("bowl", {0, 0, 0}, CubeMesh(4.f))->transform()->SetEulerAngles({10, 0, 5});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i) {
      balls.push_back(ctx.Ball("b",
                               {0.1f * static_cast<float>(i % 5), 3.f + 0.3f * static_cast<float>(i),
                                0.05f * static_cast<float>(i % 3)},
                               0.1f));
      balls.back()->GetComponent<Rigidbody>()->AddForce({0.3f, 0, -0.2f}, ForceMode::Impulse);
    }
    ctx.Frames(120);
    std::vector<Vector3> out;
    for (GameObject* b : balls) out.push_back(b->transform()->position());
    return out;
  };
  // Exact equality on purpose: in a pile of touching balls the smallest difference in solving
  // order grows with every step, and a tolerance would hide its beginning.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// One bad value on one body of a pile must not reach the bodies it touches.
TEST(Rigidbody, NonFiniteInputIsRefusedAndThePileStaysFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    void (*apply)(Rigidbody&, float bad);
  };
  const Case cases[] = {
      {"velocity",
       [](Rigidbody& rb, float bad) {
         rb.SetVelocity({bad, 0, 0});
       }},
      {"angular velocity",
       [](Rigidbody& rb, float bad) {
         rb.SetAngularVelocity({0, bad, 0});
       }},
      {"impulse",
       [](Rigidbody& rb, float bad) {
         rb.AddForce({0, bad, 0}, ForceMode::Impulse);
       }},
      {"force",
       [](Rigidbody& rb, float bad) {
         rb.AddForce({bad, 0, 0}, ForceMode::Force);
       }},
      {"velocity change",
       [](Rigidbody& rb, float bad) {
         rb.AddForce({0, 0, bad}, ForceMode::VelocityChange);
       }},
      {"torque impulse",
       [](Rigidbody& rb, float bad) {
         rb.AddTorque({bad, 0, 0}, ForceMode::Impulse);
       }},
      {"torque acceleration",
       [](Rigidbody& rb, float bad) {
         rb.AddTorque({0, 0, bad}, ForceMode::Acceleration);
       }},
  };
  for (const Case& c : cases) {
    for (const float bad : {nan, inf, -inf}) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << bad);
      // Made anew for each case and value, so that an error line from an earlier round cannot
      // satisfy the check below.
      LogCapture capture;
      PhysicsTestContext ctx;
      ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
      std::vector<Rigidbody*> pile;
      for (int i = 0; i < 27; ++i) {
        // A 3 x 3 x 3 block with a spacing of 0.5, the diameter of a ball of radius 0.25, so
        // neighbours touch from the start and share contacts in the solver.
        const Vector3 at(static_cast<float>(i % 3) * 0.5f, 0.25f + static_cast<float>(i / 9) * 0.5f,
                         static_cast<float>(i / 3 % 3) * 0.5f);
        pile.push_back(ctx.Ball("ball" + std::to_string(i), at)->GetComponent<Rigidbody>());
      }
      ctx.Frames(5);
      // Index 13 is the middle ball: 13 % 3, 13 / 3 % 3 and 13 / 9 are all 1. It has a neighbour
      // on all six sides, the widest reach for a bad value.
      c.apply(*pile[13], bad);
      // Checked before the next frame, so the refusal has to come from the setter itself and not
      // from a later check in the step.
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "non-finite"));
      ctx.Frames(5);
      int finite = 0;
      for (Rigidbody* rb : pile) {
        const Vector3 p = rb->transform()->position();
        const Vector3 v = rb->velocity();
        // One sum tests three components, because adding NaN or an infinity can never lead back to
        // a finite number.
        finite += std::isfinite(p.x + p.y + p.z) && std::isfinite(v.x + v.y + v.z);
      }
      EXPECT_EQ(finite, 27);
    }
  }
}

TEST(Rigidbody, NonFiniteGravityIsRefused) {
  LogCapture capture;
  PhysicsTestContext ctx;
  GameObject* ball = ctx.Ball("ball", {0, 1, 0});
  ctx.world.SetGravity({0, std::numeric_limits<float>::quiet_NaN(), 0});
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "non-finite"));
  // The refused call must leave the earlier gravity in force, and the fall below shows that the
  // simulation uses it too.
  EXPECT_FLOAT_EQ(ctx.world.gravity().y, -9.81f);
  ctx.Frames(5);
  EXPECT_LT(ball->transform()->position().y, 1.f);
}

// Bullet's world is made at the first step: gravity set before then must still hold in it.
TEST(Rigidbody, GravitySetBeforeTheFirstStepHolds) {
  PhysicsTestContext ctx;
  ctx.world.SetGravity({0, 2.f, 0});
  GameObject* ball = ctx.Ball("ball", {0, 1, 0});
  ctx.Frames(10);
  EXPECT_GT(ball->transform()->position().y, 1.f);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A kinematic body that has not moved sleeps from the start, and must still be everything a
// sleeping-later one was: a floor for what falls on it, a pusher once moved.
TEST(Rigidbody, KinematicBodyAtRestSleepsAtOnceAndStillTakesPart) {
  PhysicsTestContext ctx;
  GameObject* slab = ctx.Box("slab", {0, -0.5f, 0}, {4, 1, 4});
  auto* body = slab->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  ctx.Frames(1);
  EXPECT_TRUE(body->IsSleeping());

  // The ball has 0.35 to fall, which takes about 14 frames; the rest of the 40 lets it settle at
  // its radius, 0.25 above the slab's top.
  GameObject* ball = ctx.Ball("ball", {0, 0.6f, 0});
  ctx.Frames(40);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f) << "it rests on the sleeping slab";
  EXPECT_TRUE(body->IsSleeping()) << "what lands on it does not wake it";

  for (int i = 1; i <= 10; ++i) {  // lifted by code
    // Ten moves of 0.02 bring the slab's top to y = 0.2 and a carried ball to about 0.45. A ball
    // that was left asleep would stay at 0.25 and fail the 0.42 check.
    slab->transform()->SetPosition({0, -0.5f + 0.02f * static_cast<float>(i), 0});
    ctx.Frames(1);
    EXPECT_FALSE(body->IsSleeping());
  }
  ctx.Frames(5);
  EXPECT_GT(ball->transform()->position().y, 0.42f) << "the moved slab carries the ball up";
}

// A body whose state is not finite never reaches Bullet's step (where NaN bounds make the step's
// cost unbounded): it is taken out with an error line, and the others play on.
struct NonFiniteCase {
  const char* name;
  void (*spoil)(Rigidbody& body);
  const char* part;  // what the error line names
};

const NonFiniteCase kNonFiniteCases[] = {
    {"Position",
     [](Rigidbody& b) {
       // Goes through the Transform, which the Rigidbody's setters do not guard, so the bad value
       // is met when the body takes over its pose.
       b.transform()->SetPosition({std::nanf(""), 0, 0});
     },
     "a position"},
    // The setters refuse non-finite values; finite changes can still add up past the float range.
    {"VelocityPastTheFloatRange",
     [](Rigidbody& b) {
       // Each change is finite and is accepted, but the sum of 6e38 exceeds the largest float,
       // about 3.4e38, and becomes infinite.
       for (int i = 0; i < 2; ++i) b.AddForce({0, 3e38f, 0}, ForceMode::VelocityChange);
     },
     "a velocity"},
};

class NonFiniteBodies : public ::testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFiniteBodies, AreTakenOutWithAnErrorLine) {
  PhysicsTestContext ctx;
  auto* bad = ctx.Ball("spoiled", {0, 0, 0})->GetComponent<Rigidbody>();
  auto* good = ctx.Ball("sound", {5, 0, 0})->GetComponent<Rigidbody>();
  // One healthy step first, so that the body is already simulated when it is spoiled and has to be
  // removed rather than merely not added.
  ctx.Frames(1);
  LogCapture log;
  GetParam().spoil(*bad);
  ctx.Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("the body of \"spoiled\" has ") + GetParam().part))
      << "no error line";
  EXPECT_EQ(log.Matching("spoiled").size(), 1u) << "taken out once, not simulated again";
  // The ray runs down through the origin, where the spoiled ball was; the other ball is 5 units to
  // the side and cannot be hit.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10.f)) << "not in the world any more";
  EXPECT_LT(good->transform()->position().y, 0.f) << "the sound body still falls";
}

INSTANTIATE_TEST_SUITE_P(States, NonFiniteBodies, ::testing::ValuesIn(kNonFiniteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs::test
