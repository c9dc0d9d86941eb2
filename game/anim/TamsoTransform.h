#pragma once
// Tweens its own object's local position (or a UI element's anchored position), rotation and scale
// along a named curve, one running tween per channel.
//
//   auto* tamso = StaticMethod::TamsoTr(lid->transform());
//   tamso->SetPos(true, {0, 2, 0}, 0.5f, 0.f, CurvName::EaseOut);   // starts next frame
//   tamso->SetRotInfinity(true, {0, 1, 0}, 90.f);                   // spins until replaced
//   co_await StartRoutine(tamso->SetScaleRoutine({1, 1, 1}, 0.3f, 0.1f, CurvName::Linear));
//
// Set* with b true stops the same channel's running tween, then either sets the end value at once
// (totalTime exactly 0; the delay is ignored) or starts the channel's routine and keeps its handle.
// b false only stops the channel's tween, leaving the object where the last frame put it. The
// other channels are never touched. SetTransform drives all three channels.
//
// A tween routine always waits delayTime first (0 still means the next frame), then reads the
// start value from the object as it is at that moment and looks the curve up on the
// CurveManager. Every frame after that, including the first, it adds the frame time, evaluates
// the curve at t = elapsed / totalTime (clamped to [0, 1]), clamps the result k to [0, 1] and
// applies start + (end - start) * k; it ends on the frame t reaches 1, so the last frame lands
// exactly on the end value. SetRotAxisRoutine waits one frame more before it ends. A routine
// whose object is destroyed ends quietly at its next step. Seconds and degrees throughout.
//
// The *Routine members are public so a caller can start one on its own component and wait for
// it; such a routine is not recorded in the channel's handle.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "game/anim/CurvName.h"

namespace hs {

class TamsoTransform final : public ComponentT<TamsoTransform> {
 public:
  void SetPos(bool b, Vector3 targetLocalPos, float totalTime, float delayTime, CurvName curvName);
  // The anchored position of the object's RectTransform (z ignored); shares the position channel.
  void SetPosUI(bool b, Vector3 targetAnchoredPosition, float totalTime, float delayTime, CurvName curvName);
  void SetRot(bool b, Quaternion targetLocalRot, float totalTime, float delayTime, CurvName curvName);
  // Turns by axis * degree Euler degrees relative to the current angles; with totalTime 0 the
  // rotation is set to those angles outright.
  void SetRotAxis(bool b, Vector3 axis, float degree, float totalTime, float delayTime, CurvName curvName);
  // Turns by speed degrees per second about dirVec in the object's own axes, for ever.
  void SetRotInfinity(bool b, Vector3 dirVec, float speed);
  void SetScale(bool b, Vector3 targetScale, float totalTime, float delayTime, CurvName curvName);
  void SetTransform(bool b, Vector3 _localPos, Quaternion _localRot, Vector3 _localScale, float totalTime,
                    float delayTime, CurvName curvName);

  Routine SetPosRoutine(Vector3 targetLocalPos, float totalTime, float delayTime, CurvName curvName);
  Routine SetPosUIRoutine(Vector3 targetAnchoredPosition, float totalTime, float delayTime,
                          CurvName curvName);
  Routine SetRotRoutine(Quaternion targetLocalRot, float totalTime, float delayTime, CurvName curvName);
  Routine SetRotAxisRoutine(Vector3 axis, float degree, float totalTime, float delayTime, CurvName curvName);
  Routine SetRotInfinityRoutine(Vector3 direction, float speed);
  Routine SetScaleRoutine(Vector3 targetScale, float totalTime, float delayTime, CurvName curvName);

  void VisitRefs(RefVisitor& v) override { v(nowPosRoutine, nowRotRoutine, nowScaleRoutine); }

  RoutineHandle nowPosRoutine;
  RoutineHandle nowRotRoutine;
  RoutineHandle nowScaleRoutine;
};

}  // namespace hs
