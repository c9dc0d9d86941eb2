/*
 * Turns a show or hide request into a uniform local scale, written at once or blended over frames
 * by a routine whose handle is kept so that the next request can stop it.
 */
#include "game/forging/ToolInfo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hs {

void ToolInfo::SetOn(bool on, bool usePerformance) {
  isActive = on;
  SetScale(on, usePerformance);
}

void ToolInfo::SetScale(bool on, bool usePerformance) {
  StopRoutine(nowScaleRoutine);
  nowScaleRoutine = {};
  const float target = on ? targetScaleFactor : 0.f;
  const float speed = on ? speed_show : speed_hide;
  if (!usePerformance) {
    transform()->SetLocalScale(Vector3(target));
    return;
  }
  nowScaleRoutine = StartRoutine(SetScaleRoutine(target, speed));
}

Routine ToolInfo::SetScaleRoutine(float target, float speed) {
  // Owned by this tool, so `this` lives as long as the routine does.
  constexpr float kTotalTime = 1.f;
  float accum = 0.f;
  // A request that interrupts another continues from the scale reached, without a jump. Hiding
  // from 0.6 still takes the full 1 / speed_hide seconds.
  const float start = transform()->localScale().x;
  for (;;) {
    accum += Time::deltaTime() * speed;
    const float factor = start + (target - start) * std::clamp(accum / kTotalTime, 0.f, 1.f);
    transform()->SetLocalScale(Vector3(factor));
    if (accum / kTotalTime > 1.f) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
