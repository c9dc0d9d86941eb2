/*
 * Checks emission, playback control, emitter shapes, motion and quad building of the particle
 * system. The fixture prepares a silent, stopped system with very long lifetimes, and each case
 * switches on only what it looks at. Most cases advance time through Simulate with fixed steps
 * instead of scene frames, so particle counts can be worked out exactly from rate and time. Emit
 * adds particles directly for the cases about placement, limits and drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"

namespace hs {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = scene.CreateGameObject("effect");
    ps = object->AddComponent<ParticleSystem>();
    // Set after the component was added, so it cannot prevent the first start; the Stop below does
    // that.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 100.f;  // nothing dies unless a case says so
    ps->main.duration = 100.f;
    ps->emission.rateOverTime = 0.f;
    ps->Stop();  // it started playing when it was added
  }
  void Run(float seconds, float dt = 0.02f) {
    // Rounding matters, because a quotient such as 0.52 / 0.02 may come out just under 26 and
    // plain truncation would then lose a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) ps->Simulate(dt);
  }
  Scene scene;
  GameObject* object = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, RateOverTimeEmitsRateTimesElapsedTime) {
  struct Case {
    float rate;
    float seconds;
    float dt;
    int expected;
  };
  // Several rows emit less than one particle per step: rate 3 with steps of 0.25 s gives 0.75
  // each, and four steps must add up to 3. The fraction has to be carried from step to step.
  const Case cases[] = {{100.f, 1.f, 0.02f, 100},
                        {200.f, 0.5f, 1.f / 60.f, 100},
                        {10.f, 1.f, 0.02f, 10},
                        {3.f, 1.f, 0.25f, 3},
                        {0.f, 1.f, 0.02f, 0}};
  for (const Case& c : cases) {
    // Each row starts empty and stopped, so its count does not include the row before.
    ps->Clear();
    ps->Stop();
    ps->emission.rateOverTime = c.rate;
    ps->Play();
    Run(c.seconds, c.dt);
    EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " for " << c.seconds << " s";
  }
}

TEST_F(ParticleTest, RateChangedWhilePlayingTakesEffectAtOnce) {
  ps->emission.rateOverTime = 200.f;  // the brazier's fire on heat
  ps->Play();
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 100);
  ps->emission.rateOverTime = 0.f;  // heat off
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 100);
  // The silent half second must not be made up for: 100 particles so far plus 20 * 1 s gives 120.
  ps->emission.rateOverTime = 20.f;
  Run(1.f);
  EXPECT_EQ(ps->particleCount(), 120);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndRepeatEachLoop) {
  ps->main.duration = 1.f;
  ps->main.loop = true;
  // The second burst is 5 particles, three times, 0.1 s apart, so it fires at 0.5, 0.6 and 0.7 s.
  // The checks fall at 0.04, 0.54, 0.84 and 1.04 s, giving 30, then 35, then 45, and 75 once the
  // new loop has begun.
  ps->emission.bursts = {{0.f, 30}, {0.5f, 5, 3, 0.1f}};
  ps->Play();
  Run(0.04f);
  EXPECT_EQ(ps->particleCount(), 30);
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 35);
  Run(0.3f);
  EXPECT_EQ(ps->particleCount(), 45) << "three repeats 0.1 s apart";
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 75) << "the next loop fires the first burst again";
}

TEST_F(ParticleTest, NonLoopingStopsEmittingThenStopsPlayingWhenEmpty) {
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 0.3f;
  ps->emission.rateOverTime = 100.f;
  ps->Play();
  // This ends just past the 0.5 s duration. Particles live 0.3 s, so the latest ones last until
  // about 0.8 s, and the next run goes on to 0.92 s.
  Run(0.52f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "the last particles are still alive";
  EXPECT_GT(ps->particleCount(), 0);
  Run(0.4f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 10) << "playing again restarts the cycle";
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndClearRemovesThem) {
  ps->emission.rateOverTime = 50.f;
  ps->main.startLifetime = 1.f;
  ps->Play();
  Run(0.4f);
  ps->Stop();
  const int alive = ps->particleCount();
  // Only 0.6 s have passed in total and each particle lives 1 s, so the count can change only if
  // emission goes on.
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), alive) << "no new particles, none died yet";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  Run(0.02f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayStopAndClearReachTheEffectsChildSystems) {
  GameObject* child = scene.CreateGameObject("sparks", object->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  // The child began playing when it was added. Stopping it alone leaves it to the parent's Play to
  // start it.
  sparks->Stop(false);
  sparks->emission.rateOverTime = 50.f;
  ps->emission.rateOverTime = 50.f;
  ps->Play();
  EXPECT_TRUE(sparks->isPlaying());
  Run(0.2f);
  // Run steps only the root, so the child gets a step of its own; at rate 50, 0.2 s is enough for
  // particles to appear.
  sparks->Simulate(0.2f);
  EXPECT_GT(sparks->particleCount(), 0);
  ps->Stop();
  EXPECT_FALSE(sparks->isEmitting());
  ps->Clear();
  EXPECT_EQ(sparks->particleCount(), 0);
  ps->Play(false);
  EXPECT_FALSE(sparks->isPlaying()) << "withChildren = false plays the root alone";
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ps->main.maxParticles = 25;
  // Emit is held to the same limit as emission over time: of the 40 asked for, the 15 beyond the
  // limit are dropped.
  ps->Emit(40);
  EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenEnabledAndUpdateUsesFrameTime) {
  GameObject* o = scene.CreateGameObject("fire");
  // The object is switched off before the component is added, so the automatic start waits until
  // it is activated.
  o->SetActive(false);
  auto* fire = o->AddComponent<ParticleSystem>();
  fire->emission.rateOverTime = 50.f;
  fire->main.startLifetime = 10.f;
  EXPECT_FALSE(fire->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(fire->isPlaying());
  // Here the scene drives the system: 50 frames of 0.02 s make one second, and rate 50 gives 50
  // particles, none of which reaches its 10 s lifetime.
  for (int i = 0; i < 50; ++i) scene.Step(0.02f);
  EXPECT_EQ(fire->particleCount(), 50);
}

TEST_F(ParticleTest, StartValuesStayInsideTheirRanges) {
  const Color a(1, 0, 0, 1), b(0, 0, 1, 0.5f);
  ps->main.startColor = {a, b};
  ps->main.startSize = {0.1f, 0.3f};
  ps->main.startSpeed = {2.f, 4.f};
  ps->shape.type = ParticleShape::Sphere;
  ps->shape.radius = 1.f;
  ps->Emit(200);
  bool sawNearA = false, sawNearB = false;
  for (const auto& p : ps->particles()) {
    // One random position between the colours must serve all channels: red is 1 - t and blue is t,
    // so they add up to 1. Separate draws per channel would break the sum.
    ASSERT_NEAR(p.color.r + p.color.b, 1.f, 1e-4f) << "the colour lies on the line between the two";
    ASSERT_GE(p.size, 0.1f);
    ASSERT_LE(p.size, 0.3f);
    const float speed = glm::length(p.velocity);
    ASSERT_GE(speed, 2.f - 1e-4f);
    ASSERT_LE(speed, 4.f + 1e-4f);
    ASSERT_LE(glm::length(p.position), 1.f + 1e-4f);
    sawNearA |= p.color.r > 0.9f;
    sawNearB |= p.color.b > 0.9f;
  }
  EXPECT_TRUE(sawNearA && sawNearB) << "draws cover the range";
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
  ps->main.startSpeed = 1.f;
  ps->shape.type = ParticleShape::Cone;
  ps->shape.angle = 20.f;
  ps->shape.radius = 0.f;
  ps->Emit(100);
  for (const auto& p : ps->particles()) {
    // At speed 1 the velocity is a unit vector, so its z is the cosine of the angle to the axis.
    // The clamp keeps rounding slightly above 1 from making acos return NaN.
    const float angle = std::acos(Clamp(p.velocity.z, -1.f, 1.f)) * kRad2Deg;
    ASSERT_LE(angle, 20.f + 1e-3f) << "a cone emits along +z within its angle";
  }
  ps->Clear();
  ps->shape.type = ParticleShape::Box;
  // The sizes are full extents, so positions reach half of them either way: 1 in x and 2 in z. The
  // zero height keeps y at exactly 0.
  ps->shape.boxSize = {2, 0, 4};
  ps->Emit(100);
  for (const auto& p : ps->particles()) {
    ASSERT_LE(std::abs(p.position.x), 1.f);
    ASSERT_LE(std::abs(p.position.z), 2.f);
    ASSERT_EQ(p.position.y, 0.f);
  }
}

TEST_F(ParticleTest, MeshSurfaceEmitsOnTheMeshAlongItsNormals) {
  ps->shape.type = ParticleShape::MeshSurface;
  ps->shape.mesh = MeshPrimitives::Cube({2, 2, 2});
  ps->main.startSpeed = 1.f;
  ps->Emit(300);
  for (const auto& p : ps->particles()) {
    const Vector3 a = glm::abs(p.position);
    // The cube's faces lie at distance 1 from its centre, so a point on the surface has 1 as its
    // largest absolute coordinate, whichever face it is on.
    const float largest = std::max({a.x, a.y, a.z});
    ASSERT_NEAR(largest, 1.f, 1e-4f) << "on a face of the cube";
    ASSERT_GT(glm::dot(p.velocity, p.position), 0.f) << "moving outward";
  }
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
  ps->main.startSpeed = 0.f;
  ps->shape.type = ParticleShape::Point;
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    ps->Clear();
    object->transform()->SetPosition({0, 0, 0});
    ps->main.simulationSpace = space;
    ps->Emit(1);
    // Moving the object after the particle was emitted tells the spaces apart: a local particle
    // moves along to x = 5, a world one stays at 0.
    object->transform()->SetPosition({5, 0, 0});
    const Vector3 world = ps->WorldPosition(ps->particles()[0]);
    EXPECT_FLOAT_EQ(world.x, space == ParticleSpace::Local ? 5.f : 0.f);
  }
}

TEST_F(ParticleTest, GravityPullsDownInEitherSpace) {
  object->transform()->SetRotation(Euler(0, 0, 180));  // upside down: local down is world up
  ps->main.startSpeed = 0.f;
  ps->main.gravityModifier = 1.f;
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    ps->Clear();
    ps->main.simulationSpace = space;
    ps->Emit(1);
    Run(1.f);
    // A second of free fall at ordinary gravity covers about 4.9 units, so -4 leaves room for the
    // stepping. Applying gravity along the object's own down axis would send the particle up
    // instead.
    EXPECT_LT(ps->WorldPosition(ps->particles()[0]).y, -4.f);
  }
}

TEST_F(ParticleTest, QuadsFaceTheViewAndFadeOverLife) {
  ps->main.startSize = 2.f;
  ps->main.startSpeed = 0.f;
  ps->main.startLifetime = 1.f;
  ps->endColorMultiplier = Color(1, 1, 1, 0);
  ps->Emit(1);
  DynamicMesh mesh;
  ps->BuildGeometry({0, 0, -10}, {1, 0, 0}, {0, 1, 0}, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // Vertices 0 and 2 are opposite corners, so their x differs by the full start size.
  EXPECT_NEAR(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 2.f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[0].position.z, 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 1.f);
  Run(0.5f);
  mesh.Clear();
  ps->BuildGeometry({0, 0, -10}, {1, 0, 0}, {0, 1, 0}, mesh);
  // At half of its 1 s life the particle is halfway from multiplier 1 to 0, so alpha is 0.5.
  EXPECT_NEAR(mesh.vertices[0].color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace hs
