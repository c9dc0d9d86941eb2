/*
 * Advances a scene's clock once per frame and answers time queries from the active scene.
 * Scene::Step calls BeginFrame first, then sets inFixedStep around each physics step, which
 * switches deltaTime and time to the fixed clock.
 */
#include "engine/core/Time.h"

#include <malloc.h>

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs {

void TimeState::BeginFrame(float dt) {
  if (std::isnan(dt)) {
    // One NaN would make the clock, and every wait measured against it, NaN for good.
    Log::Error("frame time NaN refused; the frame counts as 0 s");
    dt = 0.f;
  }
  if (dt < 0.f) dt = 0.f;
  // The excess is dropped, not carried over, so a long stall cannot pile up physics steps in
  // Scene::Step.
  if (dt > maximumDeltaTime) dt = maximumDeltaTime;
  deltaTime = dt;
  // Moves a fifth of the way: 0.010 then a 0.020 frame gives 0.012. The first frame, with nothing
  // to blend, is recognised before frameCount is incremented.
  smoothDeltaTime = frameCount == 0 ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * 0.2f;
  time += dt;
  ++frameCount;
}

namespace {
const TimeState& Active() {
  Scene* scene = Scene::Active();
  HS_ASSERT(scene, "Time read with no active scene");
  return scene->time();
}
}  // namespace

namespace Time {
float deltaTime() {
  const TimeState& t = Active();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float smoothDeltaTime() { return Active().smoothDeltaTime; }
float fixedDeltaTime() { return Active().fixedDeltaTime; }
double time() { return Active().inFixedStep ? Active().fixedTime : Active().time; }
double fixedTime() { return Active().fixedTime; }
uint64_t frameCount() { return Active().frameCount; }
}  // namespace Time

namespace Application {
namespace {
int targetFps = -1;
}  // namespace
void SetTargetFrameRate(int framesPerSecond) { targetFps = framesPerSecond; }
int targetFrameRate() { return targetFps; }
// Returns free heap memory to the system; live objects stay.
void CollectGarbage() { malloc_trim(0); }
}  // namespace Application

}  // namespace hs
