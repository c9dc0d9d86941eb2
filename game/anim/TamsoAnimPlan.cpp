/*
 * Captures, blends and applies looks, and holds the timing that drives a blend. TamsoAnimPlayer
 * turns a time into a curve value, mixes its initial and target looks by it and writes the result
 * to the object. The curve must already be in the setting by then, because the player reads
 * nowTransitionCurv and does not look up the name.
 */
#include "game/anim/TamsoAnimPlan.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/anim/CurveManager.h"
#include "game/anim/TamsoAnim.h"

namespace hs {

TamsoAnimationData TamsoAnimationData::Current(const TamsoAnim& anim) {
  return {anim.Color(), TransformData(anim.transform())};
}

TamsoAnimationData TamsoAnimationData::Lerp(const TamsoAnimationData& a, const TamsoAnimationData& b,
                                            float t) {
  return {Color::Lerp(a.color, b.color, t), TransformData::Lerp(a.trData, b.trData, t)};
}

void TamsoAnimationData::SetWithThisData() {
  Transform* tr = trData.tr.Get();
  // Runs before the null check so that a missing transform still logs its warning.
  trData.SetWithThisData(tr);
  if (!tr) return;
  if (auto* anim = tr->GetComponent<TamsoAnim>()) anim->SetColor(color);
}

TamsoAnimationSetting TamsoAnimationSetting::TamsoAnimationDefaultSetting(AnimStatus status) {
  TamsoAnimationSetting setting;
  switch (status) {
    case AnimStatus::On:
      setting.animTotalSec = 1.f;
      setting.transitionCurvName = CurvName::EaseOut;
      break;
    case AnimStatus::Off:
      setting.animTotalSec = 0.5f;
      setting.transitionCurvName = CurvName::EaseOut;
      break;
    case AnimStatus::After:
      setting.animTotalSec = 2.f;
      setting.transitionCurvName = CurvName::Mountain;
      break;
  }
  // Must follow the switch, since it looks the curve up by the name chosen there.
  setting.RefreshTransitionCurv();
  return setting;
}

void TamsoAnimationSetting::RefreshTransitionCurv() {
  if (useCustomTransitionCurv) return;
  const CurveManager* curves = CurveManager::Instance();
  const CurvPlan* plan = curves ? curves->GetCurvPlan(transitionCurvName) : nullptr;
  if (!plan) {
    if (curves) Log::Error("커브 플랜이 없습니다 : ", static_cast<int>(transitionCurvName));
    // The previous curve stays in place when the manager or the plan is missing.
    return;
  }
  nowTransitionCurv = plan->animCurv;
}

float TamsoAnimPlayer::AccumPerone() const {
  const float total = animationSetting.animTotalSec;
  return total > 0.f ? accumSecond / total : 1.f;
}

void TamsoAnimPlayer::SetTransformByAccumSecond(float s) {
  // With a total of 2, s = 2.5 is stored as 2 and the curve is read at 1. A negative total gives
  // an upper bound of 0, which AccumPerone also reports as 1.
  accumSecond = Clamp(s, 0.f, std::max(animationSetting.animTotalSec, 0.f));
  const float k = animationSetting.nowTransitionCurv.Evaluate(AccumPerone());
  TamsoAnimationData::Lerp(initialAnimData, targetAnimData, k).SetWithThisData();
}

}  // namespace hs
