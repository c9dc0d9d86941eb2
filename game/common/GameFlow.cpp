/*
 * Finds the active scene's game flow and runs its camera jolt. CameraShake stops the running
 * routine before starting another, so one jolt at a time writes cameraShakeOffset. The routine
 * first throws the offset about, then brings it back to zero.
 */
#include "game/common/GameFlow.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/common/Accessibility.h"
#include "game/common/Singleton.h"

namespace hs {

GameFlow* GameFlow::Instance() { return FindSingleton<GameFlow>(); }

void GameFlow::CameraShake(float shakeRadius, float shakeSec) {
  if (Accessibility::reducedMotion()) return;
  StopRoutine(nowCameraShakingRoutine);
  nowCameraShakingRoutine = StartRoutine(CameraShakeRoutine(shakeRadius, shakeSec));
}

Routine GameFlow::CameraShakeRoutine(float shakeRadius, float shakeSec) {
  float elapsed = 0.f;
  for (;;) {
    elapsed += Time::deltaTime();
    cameraShakeOffset = shakeRadius * Random::onUnitSphere();
    if (elapsed / shakeSec > 1.f) break;
    co_await NextFrame();
  }
  // Ease back to rest over 0.1 s, starting in this same frame.
  constexpr float kReturnSeconds = 0.1f;
  elapsed = 0.f;
  for (;;) {
    elapsed += Time::deltaTime();
    const float p = elapsed / kReturnSeconds;
    // Takes the share p of what is left, not of the starting offset: with 0.02 s frames, 0.8 and
    // then 0.48 of it remain.
    cameraShakeOffset -= cameraShakeOffset * std::clamp(p, 0.f, 1.f);
    if (p > 1.f) {
      cameraShakeOffset = Vector3(0.f);
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace hs
