// The pouring step's frame while the drops stream and at their peak number, in the game scene,
// headless.
//
// The bot pours until the mold is about half full (the step ends at 95 %), then lifts the finger: the
// drops all land and the step still tests its 100 detectors every frame. All along, from the first
// drop on:
// - every frame is split into physics (the fixed steps and their contacts), detectors (the 100
//   sweeps the step runs) and the rest (routines, drops, rendering passes);
// - every physics step is paired with Bullet alone: before the step, a bare
//   btDiscreteDynamicsWorld takes the same collision objects as ours (drops added and removed as
//   the game adds and destroys them; shapes, poses, velocities, sleep, damping and CCD copied),
//   then both step once and run the same 100 sweeps, each stopping at its first drop lying still,
//   the side that goes first alternating. Pairs are
//   blocks of ten steps; the figure is the median of the blocks' ratios with its range.
// Prints the peak drop count, the frame split at the peak (median of the frames there) and the
// pair ratios while the drops stream and at the peak. Exits 1 when the step could not be brought
// to its peak.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/bot/Finger.h"
#include "app/bot/PouringStrategy.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SaveStore.h"
#include "game/common/LayerManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/SwordSet.h"
#include "game/model/WaterDetector.h"

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameDt = 1.f / 60.f;
constexpr float kStep = 0.02f;
constexpr int kPeakFrames = 120;
// Resting metal counts towards the fill: lifting the finger well before 95 % leaves the drops in
// flight room to land without ending the step.
constexpr float kLiftAtFill = 0.45f;
constexpr int kStepsPerPair = 10;
constexpr int kMinPairs = 5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The detector's rest test on Bullet's own object.
bool LiesStill(const btCollisionObject* o) {
  constexpr float kRestSpeed = 0.05f;
  const btRigidBody* body = btRigidBody::upcast(o);
  return !body || body->isStaticOrKinematicObject() ||
         body->getLinearVelocity().length2() < kRestSpeed * kRestSpeed;
}

// Bullet alone, kept equal to our world's collision objects. Drops carry a filter group of their
// own, which is how a program written on Bullet directly would pick them out in its sweeps.
class RawMirror {
 public:
  static constexpr int kDropGroup = 1 << 6;

  explicit RawMirror(LayerMask dropMask) : dropMask_(dropMask) { world_.setForceUpdateAllAabbs(false); }
  ~RawMirror() {
    for (auto& [source, copy] : copies_) world_.removeCollisionObject(copy.get());
  }

  // Adds what ours gained, removes what it lost and copies every object's state, in our order.
  void Sync(btDiscreteDynamicsWorld& ours) {
    world_.setGravity(ours.getGravity());
    live_.clear();
    for (int i = 0; i < ours.getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = ours.getCollisionObjectArray()[i];
      live_.insert(o);
      auto found = copies_.find(o);
      // A new object may reuse a destroyed one's address: a different kind is rebuilt.
      if (found != copies_.end() && !SameKind(*found->second, *o)) {
        world_.removeCollisionObject(found->second.get());
        copies_.erase(found);
        found = copies_.end();
      }
      if (found == copies_.end()) found = copies_.emplace(o, Copy(*o)).first;
      CopyState(*o, *found->second);
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (live_.count(it->first)) {
        ++it;
        continue;
      }
      world_.removeCollisionObject(it->second.get());
      it = copies_.erase(it);
    }
  }

  void Step() { world_.stepSimulation(kStep, 0, kStep); }

  // The detector's query on Bullet alone, as a program written on Bullet would stop it: a drop
  // overlapping the probe at the start, then one met by the upward sweep; seen at the first drop
  // that lies still.
  int Sweeps(const std::vector<Vector3>& detectors) {
    struct Overlap final : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* probe;
      bool found = false;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !found && ContactResultCallback::needsCollision(proxy);
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                               const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0 || found) return 0;
        found =
            LiesStill(a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject());
        return 0;
      }
    };
    struct Sweep final : btCollisionWorld::ConvexResultCallback {
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (LiesStill(r.m_hitCollisionObject)) m_closestHitFraction = 0;
        return m_closestHitFraction;
      }
    };
    int seen = 0;
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&probe_);
    for (const Vector3& d : detectors) {
      const btVector3 from(d.x, d.y, d.z), to(d.x, d.y + 0.8f, d.z);
      probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
      Overlap overlap;
      overlap.probe = &probeObject;
      overlap.m_collisionFilterMask = kDropGroup;
      world_.contactTest(&probeObject, overlap);
      if (overlap.found) {
        ++seen;
        continue;
      }
      Sweep sweep;
      sweep.m_collisionFilterMask = kDropGroup;
      world_.convexSweepTest(&probe_, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), sweep, 0.f);
      seen += sweep.m_closestHitFraction == 0;
    }
    return seen;
  }

 private:
  static bool SameKind(const btCollisionObject& copy, const btCollisionObject& o) {
    return copy.getCollisionShape() == o.getCollisionShape() &&
           copy.getCollisionFlags() == o.getCollisionFlags() &&
           (btRigidBody::upcast(&copy) != nullptr) == (btRigidBody::upcast(&o) != nullptr);
  }

  std::unique_ptr<btCollisionObject> Copy(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    const auto* collider = static_cast<const Collider*>(o.getUserPointer());
    const bool drop = collider && MaskHasLayer(dropMask_, collider->gameObject()->layer());
    const int group = proxy->m_collisionFilterGroup | (drop ? kDropGroup : 0);
    auto* shape = const_cast<btCollisionShape*>(o.getCollisionShape());
    if (const btRigidBody* body = btRigidBody::upcast(&o)) {
      const float mass = body->getInvMass() > 0.f ? 1.f / body->getInvMass() : 0.f;
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, body->getLocalInertia());
      info.m_startWorldTransform = o.getWorldTransform();
      info.m_friction = o.getFriction();
      info.m_restitution = o.getRestitution();
      auto copy = std::make_unique<btRigidBody>(info);
      copy->setCollisionFlags(o.getCollisionFlags());
      copy->setFlags(body->getFlags());
      copy->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
      copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
      copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
      world_.addRigidBody(copy.get(), group, proxy->m_collisionFilterMask);
      return copy;
    }
    auto copy = std::make_unique<btCollisionObject>();
    copy->setCollisionShape(shape);
    copy->setWorldTransform(o.getWorldTransform());
    copy->setCollisionFlags(o.getCollisionFlags());
    copy->setFriction(o.getFriction());
    copy->setRestitution(o.getRestitution());
    world_.addCollisionObject(copy.get(), group, proxy->m_collisionFilterMask);
    return copy;
  }

  void CopyState(const btCollisionObject& o, btCollisionObject& copy) {
    const bool moved = !(copy.getWorldTransform().getOrigin() == o.getWorldTransform().getOrigin() &&
                         copy.getWorldTransform().getBasis() == o.getWorldTransform().getBasis());
    copy.setWorldTransform(o.getWorldTransform());
    copy.setInterpolationWorldTransform(o.getInterpolationWorldTransform());
    copy.setInterpolationLinearVelocity(o.getInterpolationLinearVelocity());
    copy.setInterpolationAngularVelocity(o.getInterpolationAngularVelocity());
    copy.forceActivationState(o.getActivationState());
    copy.setDeactivationTime(o.getDeactivationTime());
    if (const btRigidBody* body = btRigidBody::upcast(&o)) {
      auto& b = static_cast<btRigidBody&>(copy);
      b.setLinearVelocity(body->getLinearVelocity());
      b.setAngularVelocity(body->getAngularVelocity());
      b.setDamping(body->getLinearDamping(), body->getAngularDamping());
      b.setGravity(body->getGravity());
      b.clearForces();
      b.applyCentralForce(body->getTotalForce());
      b.applyTorque(body->getTotalTorque());
    }
    if (moved) world_.updateSingleAabb(&copy);
  }

  LayerMask dropMask_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btSphereShape probe_{0.1f};  // the detectors' sphere
  std::unordered_map<const btCollisionObject*, std::unique_ptr<btCollisionObject>> copies_;
  std::unordered_set<const btCollisionObject*> live_;
};

// What the two bench systems share: the raw mirror, the per-step pairs and the bench's own time
// spent inside the game's frame (which the frame split leaves out).
struct Pairing {
  PhysicsWorld* ours = nullptr;
  Blade* blade = nullptr;
  std::unique_ptr<RawMirror> raw;
  std::vector<Vector3> detectorPoints;
  bool on = false;
  int steps = 0;
  Clock::time_point oursStart;
  double oursPhysics = 0.0;  // this frame's, ours only
  double overhead = 0.0;     // this frame's, the bench's work
  std::vector<double> oursSteps, rawSteps;

  void RunRaw() {
    const auto t0 = Clock::now();
    raw->Step();
    volatile int seen = raw->Sweeps(detectorPoints);
    (void)seen;
    rawSteps.push_back(Ms(Clock::now() - t0));
  }
};

// The first system to step: syncs the mirror (outside the timing), runs Bullet alone on even
// steps, and starts our clock.
class PairStart final : public SceneSystem {
 public:
  explicit PairStart(Scene&) {}
  Pairing* pairing = nullptr;
  int renderOrder() const override { return INT_MIN; }
  void FixedStep(float) override {
    Pairing& p = *pairing;
    if (!p.on) return;
    const auto t0 = Clock::now();
    // The poses game code gave static and kinematic colliders, pushed now so that the copy starts
    // from them too; the step still looks for them.
    p.ours->SyncTransforms();
    p.raw->Sync(p.ours->bulletWorld());
    if (p.steps % 2 == 0) p.RunRaw();
    p.overhead += Ms(Clock::now() - t0);
    p.oursStart = Clock::now();
  }
};

// The last system to step: stops our clock, times our sweeps, runs Bullet alone on odd steps.
class PairEnd final : public SceneSystem {
 public:
  explicit PairEnd(Scene&) {}
  Pairing* pairing = nullptr;
  int renderOrder() const override { return INT_MAX; }
  void FixedStep(float) override {
    Pairing& p = *pairing;
    if (!p.on) return;
    const auto t0 = Clock::now();
    const double physics = Ms(t0 - p.oursStart);
    p.oursPhysics += physics;
    volatile float filled = p.blade->WaterFilledPerone();
    (void)filled;
    const auto t1 = Clock::now();
    p.oursSteps.push_back(physics + Ms(t1 - t0));
    if (p.steps % 2 == 1) p.RunRaw();
    ++p.steps;
    p.overhead += Ms(Clock::now() - t0);
  }
};

struct FrameSample {
  int drops;
  double total, physics, detectors;
};

struct PairFigures {
  double ours, raw, median, lo, hi;
  int pairs;
};

// Blocks of kStepsPerPair steps from `first` to `last`: each block's summed times make one pair.
PairFigures PairsOf(const Pairing& p, size_t first, size_t last) {
  std::vector<double> ratios, ours, raw;
  for (size_t at = first; at + kStepsPerPair <= last; at += kStepsPerPair) {
    double a = 0, b = 0;
    for (size_t i = at; i < at + kStepsPerPair; ++i) {
      a += p.oursSteps[i];
      b += p.rawSteps[i];
    }
    ratios.push_back(a / b);
    ours.push_back(a / kStepsPerPair);
    raw.push_back(b / kStepsPerPair);
  }
  if (ratios.empty()) return {0, 0, 0, 0, 0, 0};
  const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  return {Median(ours), Median(raw), Median(ratios), *lo, *hi, static_cast<int>(ratios.size())};
}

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
  const RoutineHandle step = stage->StartRoutine(zone->StepRoutine({}));
  Blade* blade = stage->nowSwordSet->blade.Get();

  Pairing pairing;
  pairing.ours = &scene.System<PhysicsWorld>();
  pairing.blade = blade;
  pairing.raw = std::make_unique<RawMirror>(LayerManager::Instance()->waterDropLayerMask);
  scene.System<PairStart>().pairing = &pairing;
  scene.System<PairEnd>().pairing = &pairing;

  std::vector<FrameSample> frames;
  // One game frame, timed and split once drops exist.
  auto frame = [&] {
    pairing.on = zone->waterDropParent->childCount() > 0 && blade->waterDetectors.size() == 100;
    if (pairing.on && pairing.detectorPoints.empty())
      for (const Ref<WaterDetector>& d : blade->waterDetectors)
        pairing.detectorPoints.push_back(d->transform()->position());
    pairing.oursPhysics = pairing.overhead = 0.0;
    const auto t0 = Clock::now();
    scene.Step(kFrameDt);
    const auto t1 = Clock::now();
    if (!pairing.on) return;
    volatile float filled = blade->WaterFilledPerone();  // the step's own test, timed alone
    (void)filled;
    frames.push_back({zone->waterDropParent->childCount(), Ms(t1 - t0) - pairing.overhead,
                      pairing.oursPhysics, Ms(Clock::now() - t1)});
  };

  bot::Finger finger(script);
  bot::PouringStrategy strategy;
  strategy.Begin();
  int pourFrames = 0;
  for (; step.IsRunning() && pourFrames < 60 * 60; ++pourFrames) {
    finger.SetFrame(scene.time().frameCount + 1);
    bot::BotContext context{scene, finger};
    strategy.Play(context);
    frame();
    if (blade->waterDetectors.size() == 100 && blade->WaterFilledPerone() >= kLiftAtFill) break;
  }
  const size_t streamSteps = pairing.oursSteps.size();
  const size_t streamFrames = frames.size();
  finger.SetFrame(scene.time().frameCount + 1);
  finger.Release();
  for (int i = 0; i < 60; ++i) frame();  // the last drops land
  const size_t peakFirstStep = pairing.oursSteps.size();
  for (int i = 0; i < kPeakFrames; ++i) frame();
  if (!step.IsRunning()) {
    std::fprintf(stderr, "pouring bench: the step ended before its peak\n");
    return 1;
  }
  // Past 95 % the step gathers and shrinks the drops: that is no longer the pouring frame.
  if (blade->WaterFilledPerone() >= 0.95f) {
    std::fprintf(stderr, "pouring bench: the mold filled while the peak was measured (%.2f)\n",
                 blade->WaterFilledPerone());
    return 1;
  }

  int peak = 0;
  for (const FrameSample& f : frames) peak = std::max(peak, f.drops);
  std::vector<double> total, physics, detectors, rest;
  for (const FrameSample& f : frames) {
    if (f.drops < peak * 95 / 100) continue;
    total.push_back(f.total);
    physics.push_back(f.physics);
    detectors.push_back(f.detectors);
    rest.push_back(f.total - f.physics - f.detectors);
  }
  // The frames the 99th percentile is made of: the slowest twentieth while the drops stream.
  std::vector<FrameSample> slowest(frames.begin(), frames.begin() + static_cast<long>(streamFrames));
  std::sort(slowest.begin(), slowest.end(),
            [](const FrameSample& a, const FrameSample& b) { return a.total > b.total; });
  slowest.resize(std::max<size_t>(1, slowest.size() / 20));
  std::vector<double> slowTotal, slowPhysics, slowDetectors;
  for (const FrameSample& f : slowest) {
    slowTotal.push_back(f.total);
    slowPhysics.push_back(f.physics);
    slowDetectors.push_back(f.detectors);
  }
  const PairFigures streaming = PairsOf(pairing, 0, streamSteps);
  const PairFigures atPeak = PairsOf(pairing, peakFirstStep, pairing.oursSteps.size());
  std::printf("pouring step: peak %d drops (%d frames of pouring, %zu physics steps paired), filled %.2f\n",
              peak, pourFrames, pairing.oursSteps.size(), blade->WaterFilledPerone());
  std::printf(
      "frame at the peak (median of %zu frames with >= 95%% of the peak): total %.3f ms = physics %.3f + "
      "detectors %.3f + rest %.3f; budget 3.3 ms\n",
      total.size(), Median(total), Median(physics), Median(detectors), Median(rest));
  std::printf(
      "slowest twentieth of the frames while the drops stream (%zu of %zu): median total %.3f ms = physics "
      "%.3f + detectors %.3f + rest %.3f\n",
      slowest.size(), streamFrames, Median(slowTotal), Median(slowPhysics), Median(slowDetectors),
      Median(slowTotal) - Median(slowPhysics) - Median(slowDetectors));
  auto print = [](const char* when, const PairFigures& f) {
    std::printf(
        "physics + sweeps per step %s: ours %.3f ms, Bullet alone %.3f ms; ratio median %.3f (range "
        "%.3f-%.3f, %d pairs of %d steps)\n",
        when, f.ours, f.raw, f.median, f.lo, f.hi, f.pairs, kStepsPerPair);
  };
  print("while the drops stream", streaming);
  print("at the peak", atPeak);
  // The sweeps alone at the peak, paired the same way: where the layer's cost lies.
  std::vector<double> sweepRatios;
  pairing.on = false;
  pairing.raw->Sync(pairing.ours->bulletWorld());
  // Both sides must see the same detectors filled, or the pairs compare different work.
  const int oursSeen = static_cast<int>(std::lround(blade->WaterFilledPerone() * 100.f));
  const int rawSeen = pairing.raw->Sweeps(pairing.detectorPoints);
  if (oursSeen != rawSeen) {
    std::fprintf(stderr, "pouring bench: the detectors see %d filled, Bullet alone %d\n", oursSeen, rawSeen);
    return 1;
  }
  for (int pair = 0; pair < 2 * kMinPairs + 1; ++pair) {
    auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerPair; ++i) {
      volatile float filled = blade->WaterFilledPerone();
      (void)filled;
    }
    const double a = Ms(Clock::now() - t0);
    t0 = Clock::now();
    for (int i = 0; i < kStepsPerPair; ++i) {
      volatile int seen = pairing.raw->Sweeps(pairing.detectorPoints);
      (void)seen;
    }
    sweepRatios.push_back(a / Ms(Clock::now() - t0));
  }
  const auto [sweepLo, sweepHi] = std::minmax_element(sweepRatios.begin(), sweepRatios.end());
  std::printf("the 100 sweeps alone at the peak: ratio median %.3f (range %.3f-%.3f, %zu pairs of %d)\n",
              Median(sweepRatios), *sweepLo, *sweepHi, sweepRatios.size(), kStepsPerPair);
  if (streaming.pairs < kMinPairs || atPeak.pairs < kMinPairs) {
    std::fprintf(stderr, "pouring bench: fewer than %d pairs\n", kMinPairs);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace hs

int main() { return hs::Run(); }
