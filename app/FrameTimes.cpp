/*
 * Times each frame between BeginFrame and EndFrame and writes it as one CSV row under the header
 * that Open puts in the file. The two calls share the start times held in the object, so they must
 * alternate. The draw total of one EndFrame is kept as the base for the next, and Close gives up
 * the file, so no frame may follow it.
 */
#include "app/FrameTimes.h"

#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"

namespace hs {
namespace {

// Gives 0 for a scene without physics. The list leaves out static bodies, and isActive leaves out
// sleeping ones.
int LiveBodies(Scene& scene) {
  PhysicsWorld* physics = scene.FindSystem<PhysicsWorld>();
  if (!physics) return 0;
  const btAlignedObjectArray<btRigidBody*>& bodies = physics->bulletWorld().getNonStaticRigidBodies();
  int live = 0;
  for (int i = 0; i < bodies.size(); ++i)
    if (bodies[i]->isActive()) ++live;
  return live;
}

}  // namespace

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Result<std::unique_ptr<FrameTimes>> FrameTimes::Open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return Error("cannot write the frame times to " + path.string());
  std::fprintf(file, "frame,scene,step,wall_ms,cpu_ms,live_bodies,draws\n");
  return std::unique_ptr<FrameTimes>(new FrameTimes(file, path));
}

FrameTimes::~FrameTimes() {
  // Close has already set file_ to null, so this only acts on runs that ended early, and write
  // errors then go unreported.
  if (file_) std::fclose(file_);
}

void FrameTimes::BeginFrame() {
  wallStart_ = std::chrono::steady_clock::now();
  cpuStart_ = ProcessCpuSeconds();
}

void FrameTimes::EndFrame(int frame, Scene& scene, uint64_t draws) {
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
  const double cpuMs = (ProcessCpuSeconds() - cpuStart_) * 1000.0;
  std::string sceneName, stepName;
  if (const GameManager* game = GameManager::Instance())
    if (const ScenePlan* plan = game->nowScenePlan.Get()) {
      sceneName = ToString(plan->sceneName);
      if (plan->sceneName == SceneName::InGame)
        if (const StageManager* stage = StageManager::Instance(); stage && stage->nowStepPlan)
          stepName = ToString(stage->NowStepName());
    }
  std::fprintf(file_, "%d,%s,%s,%.3f,%.3f,%d,%llu\n", frame, sceneName.c_str(), stepName.c_str(), wallMs,
               cpuMs, LiveBodies(scene), static_cast<unsigned long long>(draws - drawsBefore_));
  // With running totals of 600 and then 1,000, the second row gets 400.
  drawsBefore_ = draws;
}

Result<void> FrameTimes::Close() {
  std::FILE* file = file_;
  file_ = nullptr;
  // The error flag has to be read before fclose, which frees the stream. fclose can fail by itself
  // when it flushes the last buffered rows.
  const bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed)
    return Error("the frame times in " + path_.string() + " are incomplete");
  return {};
}

}  // namespace hs
