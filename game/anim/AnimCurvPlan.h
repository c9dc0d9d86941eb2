#pragma once
// The records behind SimpleAnim: keyframed curves on a normalised time of 0..1, each driving one
// property of a UI element, grouped into a plan for one situation (showing, hiding, idling).
//
//   AnimCurvPlan on;   // an On plan
//   on.animCurvInfos.push_back({AnimCurv_ControlThingEnum::LocalScale, AnimationCurve::Linear(0, 0, 1, 1),
//                               0.f, 4.f});   // grows from 0 to full size in 0.25 s
//
// A curve's clock (deltimePerone) runs from 0 to 1 at playSpeedPerone curve lengths per second,
// so every curve counts as one length and lasts 1 / playSpeedPerone seconds. The baked value
// lists hold one entry per control thing in control-thing order: entry i is control thing i.

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace hs {

enum class AnimCurv_SituationEnum : int32_t { On = 0, Off = 1, After = 2 };

enum class AnimCurv_ControlThingEnum : int32_t {
  LocalScale = 0,
  Alpha = 1,
  PositionX = 2,
  PositionY = 3,
  PositionZ = 4,
  Count  // not a property: the number of them
};

struct AnimCurvInfo {
  AnimCurv_ControlThingEnum animCurv_controlThing = AnimCurv_ControlThingEnum::LocalScale;
  AnimationCurve animCurv;
  float deltimePerone = 0.f;    // the clock, 0..1 (the last frame of a play lands slightly past 1)
  float playSpeedPerone = 0.f;  // curve lengths per second; 0 becomes 3 when the element bakes

  static constexpr float TotalAnimTime() { return 1.f; }
  bool AnimCurvCompleted() const { return deltimePerone >= TotalAnimTime(); }
  float Evaluate() const { return animCurv.Evaluate(deltimePerone); }
};

struct StandardValue {
  AnimCurv_ControlThingEnum controlThingEnums = AnimCurv_ControlThingEnum::LocalScale;
  float standardValue = 0.f;
};

struct AnimCurvPlan {
  AnimCurv_SituationEnum animCurv_situationEnum = AnimCurv_SituationEnum::On;
  std::vector<AnimCurvInfo> animCurvInfos;  // at most one per control thing is used
  std::vector<StandardValue> standardValues_start;
  std::vector<StandardValue> standardValues_end;
  int onDelaySec = 0;   // whole seconds before an On animation runs
  int offDelaySec = 0;  // whole seconds before an Off animation runs
  bool useInfiniteLoop = false;
  int loopingCount = 0;

  bool IsAllAnimCurvsCompleted() const;
  void MakeAllAnimCurvDeltimePerone(float perone);
  // The first curve for the control thing, or nullptr.
  const AnimCurvInfo* GetAnimCurvInfo(AnimCurv_ControlThingEnum controlThing) const;
  bool ContainControlThing(AnimCurv_ControlThingEnum controlThing) const {
    return GetAnimCurvInfo(controlThing) != nullptr;
  }
  bool IsOnAnimCurvAnim() const { return animCurv_situationEnum == AnimCurv_SituationEnum::On; }
  bool IsOffAnimCurvAnim() const { return animCurv_situationEnum == AnimCurv_SituationEnum::Off; }
  bool IsAfterAnimCurvPlan() const { return animCurv_situationEnum == AnimCurv_SituationEnum::After; }
  bool IsShowLoopingCount() const { return IsAfterAnimCurvPlan() && !useInfiniteLoop; }
};

// A copy of the curve's keys for a new plan, tangents smoothed. Reversed, each key keeps its time
// and takes the value of the key mirrored from the other end (last for first).
AnimationCurve CopyAnimCurv(const AnimationCurve& source, bool isReversed);

}  // namespace hs
