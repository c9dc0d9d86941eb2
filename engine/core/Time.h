#pragma once
// Frame clock of the active scene. Inside FixedUpdate and the physics step, deltaTime() is the
// fixed step. Application holds the process-wide settings a game asks the engine for.

#include <cstdint>

namespace hs {

struct TimeState {
  double time = 0.0;            // seconds since start, advanced once per frame
  float deltaTime = 0.f;        // this frame's time (clamped to maximumDeltaTime; NaN counts as 0)
  float smoothDeltaTime = 0.f;  // low-pass filtered frame time
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  float maximumDeltaTime = 0.25f;  // a long hitch is not replayed in full
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  void BeginFrame(float dt);
};

namespace Time {
float deltaTime();
float smoothDeltaTime();
float fixedDeltaTime();
double time();
double fixedTime();
uint64_t frameCount();
}  // namespace Time

namespace Application {
void SetTargetFrameRate(int framesPerSecond);  // <= 0: uncapped
int targetFrameRate();
// Hands memory freed by the game back to the system, the closest a native engine has to a
// full garbage collection.
void CollectGarbage();
}  // namespace Application

}  // namespace hs
