// The pouring step's frame at its peak number of drops, in the game scene, headless.
//
// The bot pours until the mold is nearly full (the step ends at 95 %), then lifts the finger: the
// drops are all there and the step still tests its 100 detectors every frame. Then:
// 1. 120 frames of the game, each split into physics (the fixed steps and their contacts),
//    detectors (the 100 sweeps the step runs) and the rest (routines, drops, rendering passes).
// 2. The physics part against Bullet alone: every collision object of the scene copied into a bare
//    btDiscreteDynamicsWorld (the same shapes, poses, masses, velocities, sleep, damping and CCD),
//    both stepped with the same 100 sweeps, in pairs A, B, A, B... of 30 steps each.
// Prints the peak drop count, the frame split (median of the frames) and the median pair ratio
// with its range. Exits 1 when the step could not be brought to its peak.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/bot/Finger.h"
#include "app/bot/PouringStrategy.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/LayerManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/WaterDetector.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameDt = 1.f / 60.f;
constexpr float kStep = 0.02f;
constexpr int kFrames = 120;
constexpr int kPairs = 9;
constexpr int kStepsPerSample = 30;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times the fixed steps: FixedUpdate marks the start, a routine resumed after each physics step
// the end (the contacts' callbacks run inside).
class PhysicsClock final : public ComponentT<PhysicsClock> {
 public:
  double spent = 0.0;
  void Start() override { StartRoutine(Watch()); }
  void FixedUpdate() override { start_ = Clock::now(); }

 private:
  Routine Watch() {
    while (true) {
      co_await NextPhysicsStep();
      spent += Ms(Clock::now() - start_);
    }
  }
  Clock::time_point start_;
};

// Every collision object of our world, copied onto Bullet alone with the same shapes and state.
struct RawCopy {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<const btCollisionObject*> drops;
  btSphereShape probe{0.1f};

  RawCopy(btDiscreteDynamicsWorld& ours, LayerMask dropMask) {
    world.setGravity(ours.getGravity());
    world.setForceUpdateAllAabbs(false);
    for (int i = 0; i < ours.getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = ours.getCollisionObjectArray()[i];
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      std::unique_ptr<btCollisionObject> copy;
      if (const btRigidBody* body = btRigidBody::upcast(o)) {
        const float mass = body->getInvMass() > 0.f ? 1.f / body->getInvMass() : 0.f;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(o->getCollisionShape()), body->getLocalInertia());
        info.m_startWorldTransform = o->getWorldTransform();
        auto b = std::make_unique<btRigidBody>(info);
        b->setCollisionFlags(o->getCollisionFlags());
        b->setLinearVelocity(body->getLinearVelocity());
        b->setAngularVelocity(body->getAngularVelocity());
        b->setDamping(body->getLinearDamping(), body->getAngularDamping());
        b->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
        b->setCcdMotionThreshold(body->getCcdMotionThreshold());
        b->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        b->setFriction(o->getFriction());
        b->setRestitution(o->getRestitution());
        b->forceActivationState(o->getActivationState());
        world.addRigidBody(b.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        copy = std::move(b);
      } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
        copy->setWorldTransform(o->getWorldTransform());
        copy->setCollisionFlags(o->getCollisionFlags());
        copy->setFriction(o->getFriction());
        copy->forceActivationState(o->getActivationState());
        world.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
      }
      const auto* collider = static_cast<const Collider*>(o->getUserPointer());
      if (collider && MaskHasLayer(dropMask, collider->gameObject()->layer())) drops.push_back(copy.get());
      objects.push_back(std::move(copy));
    }
    std::sort(drops.begin(), drops.end());
  }
  ~RawCopy() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  bool IsDrop(const btCollisionObject* o) const { return std::binary_search(drops.begin(), drops.end(), o); }

  // The detector's test on Bullet alone: overlapping at the start, or met by the upward sweep.
  int Sweeps(const std::vector<Vector3>& detectors) {
    struct Overlap final : btCollisionWorld::ContactResultCallback {
      const RawCopy* raw;
      bool hit = false;
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper* other, int, int) override {
        hit |= cp.getDistance() <= 0 && raw->IsDrop(other->getCollisionObject());
        return 0;
      }
    };
    struct Sweep final : btCollisionWorld::ConvexResultCallback {
      const RawCopy* raw;
      bool hit = false;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return raw->IsDrop(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        hit = true;
        return m_closestHitFraction;
      }
    };
    int seen = 0;
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&probe);
    for (const Vector3& d : detectors) {
      const btVector3 from(d.x, d.y, d.z), to(d.x, d.y + 0.8f, d.z);
      probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
      Overlap overlap;
      overlap.raw = this;
      world.contactTest(&probeObject, overlap);
      Sweep sweep;
      sweep.raw = this;
      if (!overlap.hit)
        world.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), sweep);
      seen += overlap.hit || sweep.hit;
    }
    return seen;
  }
};

int Run() {
  Log::SetMinLevel(LogLevel::Error);
  Random::Seed(3);
  SaveStore::UseInMemory();
  Scene scene;
  ScriptedInput script;
  scene.input().SetSource(&script);
  Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
  if (!built) {
    std::fprintf(stderr, "pouring bench: %s\n", built.error().c_str());
    return 1;
  }
  for (int i = 0; i < 1000 && !built->gameManager->SceneEquals(SceneName::StageSelect); ++i)
    scene.Step(kStep);
  for (int i = 0; i < 60; ++i) scene.Step(kStep);
  StageManager* stage = StageManager::Instance();
  stage->nowSwordSet->blade->MakeBladeStatus(StepName::Pouring);
  if (BladeCuttingPart* part = stage->nowSwordSet->bladeCuttingPart.Get())
    part->gameObject()->SetActive(false);
  PouringZone* zone = stage->PouringZone();
  const RoutineHandle step = stage->StartRoutine(zone->StepRoutine());
  Blade* blade = stage->nowSwordSet->blade.Get();

  bot::Finger finger(script);
  bot::PouringStrategy strategy;
  strategy.Begin();
  int frames = 0;
  for (; step.IsRunning() && frames < 60 * 60; ++frames) {
    finger.SetFrame(scene.time().frameCount + 1);
    bot::BotContext context{scene, finger};
    strategy.Play(context);
    scene.Step(kFrameDt);
    if (blade->waterDetectors.size() == 100 && blade->WaterFilledPerone() >= 0.7f) break;
  }
  finger.SetFrame(scene.time().frameCount + 1);
  finger.Release();
  for (int i = 0; i < 60; ++i) scene.Step(kFrameDt);  // the last drops land
  if (!step.IsRunning()) {
    std::fprintf(stderr, "pouring bench: the step ended before its peak\n");
    return 1;
  }
  const int drops = zone->waterDropParent->childCount();

  // 1. The frame, split.
  auto* physicsClock = scene.CreateGameObject("Physics Clock")->AddComponent<PhysicsClock>();
  scene.Step(kFrameDt);
  std::vector<double> total, physics, detectors, rest;
  for (int i = 0; i < kFrames; ++i) {
    physicsClock->spent = 0.0;
    const auto t0 = Clock::now();
    scene.Step(kFrameDt);
    const auto t1 = Clock::now();
    volatile float filled = blade->WaterFilledPerone();  // the step's own test, timed alone
    (void)filled;
    const double d = Ms(Clock::now() - t1), f = Ms(t1 - t0);
    total.push_back(f);
    physics.push_back(physicsClock->spent);
    detectors.push_back(d);
    rest.push_back(f - physicsClock->spent - d);
  }

  // 2. Physics and sweeps: our layer against Bullet alone, paired.
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  const LayerMask dropMask = LayerManager::Instance()->waterDropLayerMask;
  RawCopy raw(world.bulletWorld(), dropMask);
  std::vector<Vector3> points;
  for (const Ref<WaterDetector>& d : blade->waterDetectors) points.push_back(d->transform()->position());
  {
    auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerSample; ++i) raw.world.stepSimulation(kStep, 0, kStep);
    const double stepOnly = Ms(Clock::now() - t0) / kStepsPerSample;
    t0 = Clock::now();
    for (int i = 0; i < kStepsPerSample; ++i) {
      volatile int seen = raw.Sweeps(points);
      (void)seen;
    }
    std::printf("bullet alone: step %.3f ms, sweeps %.3f ms, %zu objects, %zu drops\n", stepOnly,
                Ms(Clock::now() - t0) / kStepsPerSample, raw.objects.size(), raw.drops.size());
  }
  std::vector<double> ratios, ours, bare;
  for (int pair = 0; pair < kPairs; ++pair) {
    auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerSample; ++i) {
      world.FixedStep(kStep);
      volatile float filled = blade->WaterFilledPerone();
      (void)filled;
    }
    const double a = Ms(Clock::now() - t0) / kStepsPerSample;
    t0 = Clock::now();
    for (int i = 0; i < kStepsPerSample; ++i) {
      raw.world.stepSimulation(kStep, 0, kStep);
      volatile int seen = raw.Sweeps(points);
      (void)seen;
    }
    const double b = Ms(Clock::now() - t0) / kStepsPerSample;
    ours.push_back(a);
    bare.push_back(b);
    ratios.push_back(a / b);
  }
  const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("pouring step at its peak: %d drops (%d frames of pouring), filled %.2f\n", drops, frames,
              blade->WaterFilledPerone());
  std::printf(
      "frame (median of %d): total %.3f ms = physics %.3f + detectors %.3f + rest %.3f; budget 3.3 ms\n",
      kFrames, Median(total), Median(physics), Median(detectors), Median(rest));
  std::printf(
      "physics + sweeps per step: ours %.3f ms, Bullet alone %.3f ms; ratio median %.3f (range %.3f-%.3f, %d "
      "pairs of %d steps)\n",
      Median(ours), Median(bare), Median(ratios), *lo, *hi, kPairs, kStepsPerSample);
  return 0;
}

}  // namespace
}  // namespace hs

int main() { return hs::Run(); }
