#pragma once
// A keyframed curve: values between keys follow a cubic Hermite spline.
//
//   AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   float k = ease.Evaluate(0.25f);   // 0.15625
//
// Each key has a time, a value and the slopes (value per unit time) arriving at it (inTangent)
// and leaving it (outTangent). Between two keys the leaving key's outTangent and the arriving
// key's inTangent shape the segment, scaled by the interval between them. An infinite tangent on
// either side makes the segment a step: it holds the left key's value up to the right key.
// Before the first key and after the last the curve holds the end key's value; an empty curve
// evaluates to 0. Keys stay sorted by time, at most one per time.

#include <vector>

namespace hs {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; of keys sharing a time the first one given is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // v at every time.
  static AnimationCurve Constant(float v);

  float Evaluate(float time) const;

  // Inserts in time order and returns the key's index, or -1 when a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  void RemoveKey(int index);  // ignores an index out of range

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace hs
