// A pouring-like load: a static bowl mesh of 2,048 triangles, N small dynamic spheres streaming
// in over the first 150 frames, and 100 upward sphere sweeps per frame (the liquid detectors).
// Each iteration plays 300 frames of 0.02 s (6 s of game time, one physics step a frame) in two
// worlds side by side: one through our layer (Scene, components, queries, contact tracking) and
// one on a bare btDiscreteDynamicsWorld with the same bodies, settings and sweeps. Our sweeps list
// every hit nearest first in a vector kept from sweep to sweep, as a game sweeping every frame does
// (SphereCastAll's fresh vector costs more than the sweep on the heap Bullet's manifolds churn);
// Bullet's count theirs. The two are
// interleaved frame by frame, the side that goes first alternating, so that the machine's load
// falls on both alike; each iteration is one pair (its two totals, in this thread's CPU time).
// Counters: the median of the pairs' ratios with its range, and each side's median milliseconds per
// frame. Both sides sweep for continuous collision by the same rule (a step that moves a body by
// more than its inner radius) and must simulate the same thing: the run fails (exit 1) when their
// detector hits or contact manifolds differ.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace hs {
namespace {

constexpr int kFrames = 300;
constexpr int kSpawnFrames = 150;
constexpr int kDetectors = 100;
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.05f;
constexpr int kDropLayer = 4;

// A bowl 4 x 4 wide, 0.6 deep at the corners, fronts up.
std::shared_ptr<TriangleMesh> BowlMesh() {
  auto mesh = std::make_shared<TriangleMesh>();
  const int cells = 32;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const float x = -2.f + 4.f * static_cast<float>(i) / cells,
                  z = -2.f + 4.f * static_cast<float>(j) / cells;
      mesh->positions.push_back({x, 0.3f * (x * x + z * z) / 4.f, z});
    }
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i)
      mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j),
                                                 at(i, j + 1), at(i + 1, j + 1)});
  return mesh;
}

struct Spawn {
  Vector3 position;
  Vector3 impulse;
};

// Where each sphere appears and how it is thrown, the same for both runs.
std::vector<Spawn> Spawns(int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.3f, 0.3f), a(-0.25f, 0.25f), b(-1.5f, -0.7f);
  std::vector<Spawn> out;
  for (int i = 0; i < count; ++i)
    out.push_back({{1.f + jitter(rng), 1.5f, jitter(rng)}, {b(rng), 0, a(rng)}});
  return out;
}

std::vector<Vector3> Detectors() {
  std::vector<Vector3> out;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) {
      const float x = -1.35f + 0.3f * static_cast<float>(i), z = -1.35f + 0.3f * static_cast<float>(j);
      out.push_back({x, 0.3f * (x * x + z * z) / 4.f, z});
    }
  return out;
}

int SpawnsBy(int frame, int total) { return std::min(total, total * (frame + 1) / kSpawnFrames); }

// Each run counts the detector sweeps that saw a drop and the contact manifolds summed over the
// frames (how much contact work the simulation had).
class LayerRun {
 public:
  explicit LayerRun(int count) : count_(count), spawns_(Spawns(count)), detectors_(Detectors()) {
    scene_.CreateGameObject("bowl")->AddComponent<MeshCollider>()->SetMesh(BowlMesh());
  }

  void Frame(int frame) {
    for (; spawned_ < SpawnsBy(frame, count_); ++spawned_) {
      GameObject* drop = scene_.CreateGameObject("drop");
      drop->SetLayer(kDropLayer);
      drop->transform()->SetPosition(spawns_[static_cast<size_t>(spawned_)].position);
      drop->AddComponent<SphereCollider>()->SetRadius(kRadius);
      auto* rb = drop->AddComponent<Rigidbody>();
      rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
      rb->AddForce(spawns_[static_cast<size_t>(spawned_)].impulse, ForceMode::Impulse);
    }
    scene_.Step(kDt);
    manifolds += world_.bulletWorld().getDispatcher()->getNumManifolds();
    for (const Vector3& d : detectors_)
      detected += world_.SphereCastNonAlloc(d, 0.1f, {0, 1, 0}, hits_, 0.8f, LayerBit(kDropLayer)) > 0;
  }

  int detected = 0;
  double manifolds = 0;

 private:
  int count_;
  Scene scene_;
  PhysicsWorld& world_ = scene_.System<PhysicsWorld>();
  std::vector<Spawn> spawns_;
  std::vector<Vector3> detectors_;
  std::vector<RaycastHit> hits_;  // every hit of a sweep, nearest first, in one vector kept
  int spawned_ = 0;
};

// The same scene on Bullet alone, with the settings our layer gives its bodies.
struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape sphere{kRadius};
  std::shared_ptr<TriangleMesh> mesh = BowlMesh();
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> bowlTree;
  std::unique_ptr<btScaledBvhTriangleMeshShape> bowlShape;  // the shape our layer gives a static mesh
  btCollisionObject bowl;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawWorld() {
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vector3);
    triangles.addIndexedMesh(part, PHY_INTEGER);
    bowlTree = std::make_unique<btBvhTriangleMeshShape>(&triangles, true, true);
    bowlShape = std::make_unique<btScaledBvhTriangleMeshShape>(bowlTree.get(), btVector3(1, 1, 1));
    bowl.setCollisionShape(bowlShape.get());
    bowl.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    bowl.setActivationState(ISLAND_SLEEPING);
    bowl.setFriction(0.6f);
    world.addCollisionObject(&bowl, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  }
  ~RawWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&bowl);
  }

  void Add(const Spawn& s) {
    btVector3 inertia;
    sphere.calculateLocalInertia(1.f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphere, inertia);
    info.m_startWorldTransform.setOrigin({s.position.x, s.position.y, s.position.z});
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setDamping(0.f, 1.f - std::pow(1.f / (1.f + 0.05f * kDt), 1.f / kDt));
    // The layer's rule: sweep once a step moves the body by more than its inner radius.
    body->setCcdMotionThreshold(kRadius);
    body->setCcdSweptSphereRadius(0.8f * kRadius);
    world.addRigidBody(body.get());
    body->applyCentralImpulse({s.impulse.x, s.impulse.y, s.impulse.z});
    bodies.push_back(std::move(body));
  }
};

struct RawOverlap final : btCollisionWorld::ContactResultCallback {
  int hits = 0;
  RawOverlap() { m_collisionFilterMask = btBroadphaseProxy::DefaultFilter; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    hits += cp.getDistance() <= 0;
    return 0;
  }
};

struct RawSweep final : btCollisionWorld::ConvexResultCallback {
  int hits = 0;
  RawSweep() { m_collisionFilterMask = btBroadphaseProxy::DefaultFilter; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
    ++hits;
    return m_closestHitFraction;
  }
};

class RawRun {
 public:
  explicit RawRun(int count) : count_(count), spawns_(Spawns(count)), detectors_(Detectors()) {}

  void Frame(int frame) {
    for (; spawned_ < SpawnsBy(frame, count_); ++spawned_) raw_.Add(spawns_[static_cast<size_t>(spawned_)]);
    raw_.world.stepSimulation(kDt, 0, kDt);
    manifolds += raw_.dispatcher.getNumManifolds();
    for (const Vector3& d : detectors_) {
      const btVector3 from(d.x, d.y, d.z);
      btCollisionObject probe;
      probe.setCollisionShape(&probeShape_);
      probe.getWorldTransform().setOrigin(from);
      RawOverlap overlap;
      raw_.world.contactTest(&probe, overlap);
      RawSweep sweep;
      raw_.world.convexSweepTest(&probeShape_, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), from + btVector3(0, 0.8f, 0)),
                                 sweep, 0.f);
      detected += overlap.hits + sweep.hits > 0;
    }
  }

  int detected = 0;
  double manifolds = 0;

 private:
  int count_;
  RawWorld raw_;
  std::vector<Spawn> spawns_;
  std::vector<Vector3> detectors_;
  btSphereShape probeShape_{0.1f};
  int spawned_ = 0;
};

// Both sides run on this thread alone: its CPU time leaves out the turns other processes of a
// shared machine take, which wall time would put on whichever side they fell in.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Set when the two sides of a pair did not simulate the same thing; the run then fails.
bool sidesDiffered = false;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_Pouring(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<double> ratios, layerTimes, rawTimes;
  int layerDetected = 0, rawDetected = 0;
  double layerManifolds = 0, rawManifolds = 0;
  for (auto _ : state) {
    LayerRun layer(count);
    RawRun raw(count);
    double layerTime = 0, rawTime = 0;
    auto timed = [](auto& run, int frame) {
      const double t0 = ThreadSeconds();
      run.Frame(frame);
      return ThreadSeconds() - t0;
    };
    for (int frame = 0; frame < kFrames; ++frame) {
      if ((frame + ratios.size()) % 2 == 0) {
        layerTime += timed(layer, frame);
        rawTime += timed(raw, frame);
      } else {
        rawTime += timed(raw, frame);
        layerTime += timed(layer, frame);
      }
    }
    ratios.push_back(layerTime / rawTime);
    layerTimes.push_back(layerTime);
    rawTimes.push_back(rawTime);
    layerDetected = layer.detected;
    rawDetected = raw.detected;
    layerManifolds = layer.manifolds;
    rawManifolds = raw.manifolds;
    if (layerDetected != rawDetected || layerManifolds != rawManifolds) {
      sidesDiffered = true;
      state.SkipWithError("the layer and Bullet alone simulated different things");
      std::fprintf(stderr,
                   "%d spheres: detector hits %d vs %d, manifolds %.0f vs %.0f (layer vs Bullet alone)\n",
                   count, layerDetected, rawDetected, layerManifolds, rawManifolds);
    }
    state.SetIterationTime(layerTime);
  }
  state.counters["ratio_median"] = Median(ratios);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["layer_ms_per_frame"] = Median(layerTimes) / kFrames * 1e3;
  state.counters["raw_ms_per_frame"] = Median(rawTimes) / kFrames * 1e3;
  // The share of detector sweeps that saw a drop and the contact manifolds per frame: equal
  // figures show that the two runs simulated the same thing (Bullet is deterministic for the
  // same insertions, so they match exactly unless one run adds or orders bodies differently).
  state.counters["layer_detected"] = layerDetected / static_cast<double>(kFrames * kDetectors);
  state.counters["raw_detected"] = rawDetected / static_cast<double>(kFrames * kDetectors);
  state.counters["layer_manifolds"] = layerManifolds / kFrames;
  state.counters["raw_manifolds"] = rawManifolds / kFrames;
}

// Removal: a layer of N spheres resting side by side on a floor, all in contact, then every one
// taken out of the world in the order they came (ours by deactivating its object, which takes its
// collider and body out; Bullet alone by removeRigidBody and delete). One pair per iteration, the
// side that goes first alternating.
constexpr float kRemovalSpacing = 1.95f * kRadius;

std::vector<Vector3> RestingGrid(int count) {
  std::vector<Vector3> out;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i)
    out.push_back({(i % side) * kRemovalSpacing, kRadius, (i / side) * kRemovalSpacing});
  return out;
}

double RemoveOurs(int count) {
  Scene scene;
  GameObject* floor = scene.CreateGameObject("floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
  std::vector<GameObject*> drops;
  for (const Vector3& p : RestingGrid(count)) {
    GameObject* drop = scene.CreateGameObject("drop");
    drop->transform()->SetPosition(p);
    drop->AddComponent<SphereCollider>()->SetRadius(kRadius);
    drop->AddComponent<Rigidbody>();
    drops.push_back(drop);
  }
  for (int i = 0; i < 5; ++i) scene.Step(kDt);
  const double start = ThreadSeconds();
  for (GameObject* drop : drops) drop->SetActive(false);
  return ThreadSeconds() - start;
}

double RemoveRaw(int count) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  world.setForceUpdateAllAabbs(false);
  btBoxShape floorShape({50, 0.5f, 50});
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.getWorldTransform().setOrigin({0, -0.5f, 0});
  floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  btSphereShape sphere(kRadius);
  btVector3 inertia;
  sphere.calculateLocalInertia(1.f, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (const Vector3& p : RestingGrid(count)) {
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphere, inertia);
    info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
    info.m_friction = 0.6f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  }
  for (int i = 0; i < 5; ++i) world.stepSimulation(kDt, 0, kDt);
  const double start = ThreadSeconds();
  for (auto& body : bodies) {
    world.removeRigidBody(body.get());
    body.reset();
  }
  const double spent = ThreadSeconds() - start;
  world.removeCollisionObject(&floor);
  return spent;
}

void BM_Removal(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<double> ratios, ours, raw;
  for (auto _ : state) {
    const bool rawFirst = ratios.size() % 2 == 0;
    double b = rawFirst ? RemoveRaw(count) : 0;
    const double a = RemoveOurs(count);
    if (!rawFirst) b = RemoveRaw(count);
    ratios.push_back(a / b);
    ours.push_back(a);
    raw.push_back(b);
    state.SetIterationTime(a);
  }
  state.counters["ratio_median"] = Median(ratios);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["layer_us_per_body"] = Median(ours) / count * 1e6;
  state.counters["raw_us_per_body"] = Median(raw) / count * 1e6;
}

BENCHMARK(BM_Removal)->Arg(2000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// Seven pairs each: the median of an odd count is one pair's own ratio.
BENCHMARK(BM_Pouring)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs

// Like BENCHMARK_MAIN, but a run whose two sides simulated different things fails.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (hs::sidesDiffered) {
    std::fprintf(stderr,
                 "bench_physics: the layer's and Bullet's results differ; the ratios compare nothing\n");
    return 1;
  }
  return 0;
}
