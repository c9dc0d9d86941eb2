#pragma once
// The named easing curves every timed motion refers to; CurveManager resolves a name to a curve.

#include <cstdint>

namespace hs {

enum class CurvName : int32_t {
  None = 0,
  Linear = 1,
  EaseOut = 2,
  EaseIn = 3,
  EaseInOut = 4,
  Mountain = 5,
  Valley = 6,
  StaticOne = 7,
  StaticZero = 8,
  Count  // not a curve: the number of names
};

}  // namespace hs
