/*
 * Checks AnimationCurve in two parts: the value Evaluate returns for a given time, and the order
 * of the key list as keys are added and removed. The evaluation cases are a table of curve, time
 * and expected value run through one test body. They cover cubic segments, steps made with
 * infinite tangents, and times outside the keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/AnimationCurve.h"

namespace hs {
namespace {

// An infinite tangent on either side of a segment turns it into a step that holds the left value.
// The sign does not matter: the cases use +inf going out and -inf coming in.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct EvalCase {
  std::string name;
  AnimationCurve curve;
  float time;
  float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(CurveEvaluation, GivesExpectedValue) {
  const EvalCase& c = GetParam();
  // A NaN result fails this comparison too, so the NaN time case proves that the bad time does not
  // spread into the value.
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

// A ramp from (0, 0) to (1, 1) that holds 0 until the second key.
AnimationCurve StepUp() { return AnimationCurve({{0.f, 0.f, 0.f, kInf}, {1.f, 1.f, 0.f, 0.f}}); }

// Worked values: EaseQuarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and EaseDescending is 1 minus
// that. LinearOffset climbs 5 per unit, so 10 + 1.5 * 5 = 17.5. In LinearLongInterval, tangents
// left unscaled would give 0.40625 instead of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CurveEvaluation,
    ::testing::Values(EvalCase{"EmptyIsZero", AnimationCurve(), 0.5f, 0.f},
                      EvalCase{"ConstantBefore", AnimationCurve::Constant(0.7f), -3.f, 0.7f},
                      EvalCase{"ConstantAfter", AnimationCurve::Constant(0.7f), 12.f, 0.7f},
                      EvalCase{"LinearMiddle", AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0.3f},
                      // Tangents are slopes per unit time; over an interval of 2 they must be scaled by it.
                      EvalCase{"LinearLongInterval", AnimationCurve::Linear(0, 0, 2, 2), 0.5f, 0.5f},
                      EvalCase{"LinearOffset", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
                      EvalCase{"EaseQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
                      EvalCase{"EaseMiddle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                      EvalCase{"EaseDescending", AnimationCurve::EaseInOut(0, 1, 1, 0), 0.25f, 0.84375f},
                      EvalCase{"ClampBeforeFirst", AnimationCurve::Linear(1, 2, 2, 4), 0.f, 2.f},
                      EvalCase{"ClampAfterLast", AnimationCurve::Linear(1, 2, 2, 4), 5.f, 4.f},
                      EvalCase{"OnInnerKey", AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}),
                               0.5f, 1.f},
                      EvalCase{"StepHoldsLeftValue", StepUp(), 0.99f, 0.f},
                      EvalCase{"StepReachesRightKey", StepUp(), 1.f, 1.f},
                      EvalCase{"StepFromInTangent",
                               AnimationCurve({{0.f, 0.2f, 0.f, 0.f}, {1.f, 1.f, -kInf, 0.f}}), 0.5f, 0.2f},
                      EvalCase{"NanTimeReadsFirstKey", AnimationCurve::Linear(0, 3, 1, 4),
                               std::numeric_limits<float>::quiet_NaN(), 3.f}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

TEST(AnimationCurveKeys, StaySortedAndUniqueByTime) {
  // The keys are given out of order on purpose; the constructor has to sort them.
  AnimationCurve curve({{1.f, 1.f}, {0.f, 0.f}, {0.5f, 2.f}});
  // A key at a taken time is refused with -1 and the old key keeps its value, which is why
  // Evaluate(0.5) below still gives 2 and not 9. A successful add returns the index where the key
  // landed.
  EXPECT_EQ(curve.AddKey(0.5f, 9.f), -1);
  EXPECT_EQ(curve.AddKey(0.25f, 3.f), 1);
  ASSERT_EQ(curve.length(), 4);
  const float times[] = {0.f, 0.25f, 0.5f, 1.f};
  // Exact equality is right here: the times are stored, not computed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.keys()[static_cast<size_t>(i)].time, times[i]);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);

  curve.RemoveKey(1);
  // An index past the end is ignored, so only the key at 0.25 has gone.
  curve.RemoveKey(7);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
}

}  // namespace
}  // namespace hs
