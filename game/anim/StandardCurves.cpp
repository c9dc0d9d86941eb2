#include "game/anim/StandardCurves.h"

#include "game/anim/StaticMethod.h"

namespace hs {

namespace {
AnimationCurve CurveFor(CurvName name) {
  switch (name) {
    case CurvName::None:
    case CurvName::Linear: return AnimationCurve::Linear(0, 0, 1, 1);
    // A cubic Hermite segment with slopes 0 and 2 is exactly t^2; mirrored it is 1 - (1 - t)^2.
    case CurvName::EaseIn: return AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
    case CurvName::EaseOut: return AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    case CurvName::EaseInOut: return AnimationCurve::EaseInOut(0, 0, 1, 1);
    case CurvName::Mountain: return AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    case CurvName::Valley: return AnimationCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 0, 0}});
    case CurvName::StaticOne: return AnimationCurve::Constant(1);
    case CurvName::StaticZero:
    case CurvName::Count: break;
  }
  return AnimationCurve::Constant(0);
}
}  // namespace

std::vector<CurvPlan> MakeStandardCurvePlans() {
  std::vector<CurvPlan> plans;
  for (int i = 0; i < StaticMethod::EnumCount<CurvName>(); ++i) {
    const auto name = static_cast<CurvName>(i);
    plans.push_back({name, CurveFor(name)});
  }
  return plans;
}

AnimationCurve MakeOreMoveToBowlHeightCurve() {
  // Hermite segments reproduce a quadratic exactly when given its slopes (4 at the start, 0 at
  // the top, -4 at the end).
  return AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
}

}  // namespace hs
