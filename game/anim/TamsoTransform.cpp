/*
 * Runs timed moves, turns and scalings as routines, with one handle each for position, rotation
 * and scale. The Set functions stop the routine in their channel, then write the end value or
 * start a new routine. The timed routines share CurveTween and differ only in the value they read
 * at the start and write on each frame. Endless rotation uses Spin instead, which has no curve or
 * duration but still occupies the rotation channel.
 */
#include "game/anim/TamsoTransform.h"

#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/anim/CurveManager.h"

namespace hs {

namespace {

// Returns a copy of the curve, so a running tween does not depend on the manager's plan staying
// alive. No manager gives an empty result silently, while a missing plan is logged.
std::optional<AnimationCurve> LookUpCurve(CurvName curvName) {
  CurveManager* curves = CurveManager::Instance();
  if (!curves) return std::nullopt;
  const CurvPlan* plan = curves->GetCurvPlan(curvName);
  if (!plan) {
    Log::Error("커브 플랜이 없습니다 : ", static_cast<int>(curvName));
    return std::nullopt;
  }
  return plan->animCurv;
}

// The timing shared by every channel. `begin(target)` reads the start value and returns the
// function that applies the value for k. After a wait only the weak reference is used, so a
// routine that another component runs stays safe when this one is destroyed.
template <class Target, class Begin>
Routine CurveTween(Ref<Target> target, float totalTime, float delayTime, CurvName curvName, Begin begin,
                   int framesAfterLastPose) {
  co_await WaitSeconds(delayTime);
  Target* tr = target.Get();
  // The object may have been destroyed during the delay, so the pointer is fetched only after it.
  if (!tr) co_return;
  const std::optional<AnimationCurve> curve = LookUpCurve(curvName);
  if (!curve) co_return;
  // The start value is read after the delay, so movement made by other code in the meantime
  // becomes part of the starting point.
  auto apply = begin(*tr);
  float elapsed = 0.f;
  for (;;) {
    // Fetched again on each pass because the object can disappear between frames.
    tr = target.Get();
    if (!tr) co_return;
    // Time is added before the first pose, so that pose is already under way: with a total of 0.5
    // s and 0.1 s frames, t runs 0.2, 0.4 and so on up to 1.
    elapsed += Time::deltaTime();
    // A non-positive duration would never reach t = 1; it finishes at once instead.
    const float t = totalTime > 0.f ? Clamp01(elapsed / totalTime) : 1.f;
    // Clamping k flattens any part of a curve that goes below 0 or above 1, so a tween cannot
    // overshoot its start or end value.
    apply(*tr, Clamp01(curve->Evaluate(t)));
    if (t >= 1.f) break;
    co_await NextFrame();
  }
  for (int i = 0; i < framesAfterLastPose; ++i) co_await NextFrame();
}

Routine Spin(Ref<Transform> target, Vector3 direction, float speed) {
  for (;;) {
    Transform* tr = target.Get();
    if (!tr) co_return;
    // Scaling by the frame time keeps the rate independent of the frame rate: 90 degrees per
    // second at 0.02 s per frame turns 1.8 degrees.
    tr->Rotate(direction, speed * Time::deltaTime(), Space::Self);
    co_await NextFrame();
  }
}

}  // namespace

void TamsoTransform::SetPos(bool b, Vector3 targetLocalPos, float totalTime, float delayTime,
                            CurvName curvName) {
  // Stopping first keeps two routines from writing the position in the same frame, and also makes
  // a jump final, as no older tween can overwrite it.
  StopRoutine(nowPosRoutine);
  if (!b) return;
  // Only an exact zero jumps here. A negative duration still starts a routine, which waits out the
  // delay and then finishes in a single step.
  if (totalTime == 0.f) {
    transform()->SetLocalPosition(targetLocalPos);
    return;
  }
  nowPosRoutine = StartRoutine(SetPosRoutine(targetLocalPos, totalTime, delayTime, curvName));
}

void TamsoTransform::SetPosUI(bool b, Vector3 targetAnchoredPosition, float totalTime, float delayTime,
                              CurvName curvName) {
  // The same handle as SetPos, so a local and an anchored position tween replace each other.
  StopRoutine(nowPosRoutine);
  if (!b) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) {
    Log::Warning("RectTransform이 없습니다 : ", name());
    return;
  }
  if (totalTime == 0.f) {
    rect->SetAnchoredPosition(Vector2(targetAnchoredPosition));
    return;
  }
  nowPosRoutine = StartRoutine(SetPosUIRoutine(targetAnchoredPosition, totalTime, delayTime, curvName));
}

void TamsoTransform::SetRot(bool b, Quaternion targetLocalRot, float totalTime, float delayTime,
                            CurvName curvName) {
  StopRoutine(nowRotRoutine);
  if (!b) return;
  if (totalTime == 0.f) {
    transform()->SetLocalRotation(targetLocalRot);
    return;
  }
  nowRotRoutine = StartRoutine(SetRotRoutine(targetLocalRot, totalTime, delayTime, curvName));
}

void TamsoTransform::SetRotAxis(bool b, Vector3 axis, float degree, float totalTime, float delayTime,
                                CurvName curvName) {
  StopRoutine(nowRotRoutine);
  if (!b) return;
  if (totalTime == 0.f) {
    // The jump is absolute and the tween relative: from 30 degrees about y, a turn of 90 about y
    // jumps to 90 but tweens to 120.
    transform()->SetLocalRotation(Euler(axis * degree));
    return;
  }
  nowRotRoutine = StartRoutine(SetRotAxisRoutine(axis, degree, totalTime, delayTime, curvName));
}

void TamsoTransform::SetRotInfinity(bool b, Vector3 dirVec, float speed) {
  // Shares the rotation handle, so a later SetRot or SetRotAxis ends the spin, and passing b as
  // false to any of them does too.
  StopRoutine(nowRotRoutine);
  if (!b) return;
  nowRotRoutine = StartRoutine(SetRotInfinityRoutine(dirVec, speed));
}

void TamsoTransform::SetScale(bool b, Vector3 targetScale, float totalTime, float delayTime,
                              CurvName curvName) {
  StopRoutine(nowScaleRoutine);
  if (!b) return;
  if (totalTime == 0.f) {
    transform()->SetLocalScale(targetScale);
    return;
  }
  nowScaleRoutine = StartRoutine(SetScaleRoutine(targetScale, totalTime, delayTime, curvName));
}

void TamsoTransform::SetTransform(bool b, Vector3 _localPos, Quaternion _localRot, Vector3 _localScale,
                                  float totalTime, float delayTime, CurvName curvName) {
  // Three separate routines with equal timing; replacing one later leaves the other two running.
  SetPos(b, _localPos, totalTime, delayTime, curvName);
  SetRot(b, _localRot, totalTime, delayTime, curvName);
  SetScale(b, _localScale, totalTime, delayTime, curvName);
}

Routine TamsoTransform::SetPosRoutine(Vector3 targetLocalPos, float totalTime, float delayTime,
                                      CurvName curvName) {
  // The lambdas hold copies and never this component, so the routine can outlive it when another
  // component runs it.
  auto begin = [targetLocalPos](Transform& tr) {
    return [p0 = tr.localPosition(), targetLocalPos](Transform& t, float k) {
      t.SetLocalPosition(p0 + (targetLocalPos - p0) * k);
    };
  };
  return CurveTween(Ref<Transform>(transform()), totalTime, delayTime, curvName, begin, 0);
}

Routine TamsoTransform::SetPosUIRoutine(Vector3 targetAnchoredPosition, float totalTime, float delayTime,
                                        CurvName curvName) {
  auto begin = [target = Vector2(targetAnchoredPosition)](RectTransform& rect) {
    return [a0 = rect.anchoredPosition(), target](RectTransform& r, float k) {
      r.SetAnchoredPosition(a0 + (target - a0) * k);
    };
  };
  return CurveTween(Ref<RectTransform>(GetComponent<RectTransform>()), totalTime, delayTime, curvName, begin,
                    0);
}

Routine TamsoTransform::SetRotRoutine(Quaternion targetLocalRot, float totalTime, float delayTime,
                                      CurvName curvName) {
  auto begin = [targetLocalRot](Transform& tr) {
    return [r0 = tr.localRotation(), targetLocalRot](Transform& t, float k) {
      // Blends directly between two orientations, so whole extra turns are lost here;
      // SetRotAxisRoutine keeps them.
      t.SetLocalRotation(Nlerp(r0, targetLocalRot, k));
    };
  };
  return CurveTween(Ref<Transform>(transform()), totalTime, delayTime, curvName, begin, 0);
}

Routine TamsoTransform::SetRotAxisRoutine(Vector3 axis, float degree, float totalTime, float delayTime,
                                          CurvName curvName) {
  // Euler angles rather than a quaternion blend, so that 720 degrees spins twice.
  auto begin = [turn = axis * degree](Transform& tr) {
    return [e0 = tr.localEulerAngles(), turn](Transform& t, float k) {
      // From 30 degrees with a turn of 720, k = 0.5 gives 390, one full turn past the start.
      t.SetLocalRotation(Euler(e0 + turn * k));
    };
  };
  return CurveTween(Ref<Transform>(transform()), totalTime, delayTime, curvName, begin, 1);
}

Routine TamsoTransform::SetRotInfinityRoutine(Vector3 direction, float speed) {
  // Has no end of its own: a caller waiting on it resumes only once the object is destroyed or the
  // routine is stopped.
  return Spin(transform(), direction, speed);
}

Routine TamsoTransform::SetScaleRoutine(Vector3 targetScale, float totalTime, float delayTime,
                                        CurvName curvName) {
  auto begin = [targetScale](Transform& tr) {
    return [s0 = tr.localScale(), targetScale](Transform& t, float k) {
      t.SetLocalScale(s0 + (targetScale - s0) * k);
    };
  };
  return CurveTween(Ref<Transform>(transform()), totalTime, delayTime, curvName, begin, 0);
}

}  // namespace hs
