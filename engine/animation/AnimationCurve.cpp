/*
 * Stores keys in time order and evaluates a cubic Hermite spline through them. The constructor and
 * the factory functions all add keys through AddKey, whose ordering and refusal of equal times
 * give Evaluate a valid binary search and an interval that is never zero.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace hs {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // When t0 equals t1 the slope falls back to 0, and AddKey then refuses the second key, leaving a
  // constant v0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float v) { return AnimationCurve({{0.f, v, 0.f, 0.f}}); }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;

  // Finds the first key later than `time`. The end checks above ensure that it exists and is not
  // the first key, so right - 1 is valid; a time exactly on a key makes that key `a`.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(right - 1);
  const Keyframe& b = *right;
  // Tested before the arithmetic, where an infinite tangent times a zero weight would give NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

  const float interval = b.time - a.time;
  const float s = (time - a.time) / interval;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so the interval scales them to the 0 to 1 range of s.
  // Linear(0, 1, 1, 0) at 0.25 gives 0.84375 - 0.140625 + 0 + 0.046875 = 0.75.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * interval * a.outTangent + h01 * b.value + h11 * interval * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace hs
