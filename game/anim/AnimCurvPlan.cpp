#include "game/anim/AnimCurvPlan.h"

#include <algorithm>

namespace hs {

bool AnimCurvPlan::IsAllAnimCurvsCompleted() const {
  return std::ranges::all_of(animCurvInfos, &AnimCurvInfo::AnimCurvCompleted);
}

void AnimCurvPlan::MakeAllAnimCurvDeltimePerone(float perone) {
  for (AnimCurvInfo& info : animCurvInfos) info.deltimePerone = perone;
}

const AnimCurvInfo* AnimCurvPlan::GetAnimCurvInfo(AnimCurv_ControlThingEnum controlThing) const {
  for (const AnimCurvInfo& info : animCurvInfos)
    if (info.animCurv_controlThing == controlThing) return &info;
  return nullptr;
}

namespace {
// Both sides of a key take the mean of the slopes towards its neighbours (a smoothing of weight
// 0); an end key takes the slope to its one neighbour.
void SmoothTangents(std::vector<Keyframe>& keys) {
  const size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    float sum = 0.f;
    int count = 0;
    if (i > 0) {
      sum += (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
      ++count;
    }
    if (i + 1 < n) {
      sum += (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
      ++count;
    }
    const float tangent = count > 0 ? sum / static_cast<float>(count) : 0.f;
    keys[i].inTangent = tangent;
    keys[i].outTangent = tangent;
  }
}
}  // namespace

AnimationCurve CopyAnimCurv(const AnimationCurve& source, bool isReversed) {
  std::vector<Keyframe> keys = source.keys();
  if (isReversed) {
    const std::vector<Keyframe>& from = source.keys();
    for (size_t i = 0; i < keys.size(); ++i) keys[i].value = from[keys.size() - 1 - i].value;
  }
  SmoothTangents(keys);
  return AnimationCurve(std::move(keys));
}

}  // namespace hs
