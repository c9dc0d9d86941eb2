#pragma once
// The shapes behind the curve names, built in code for the content to put on the CurveManager.
//
//   auto* curves = managers->AddComponent<CurveManager>();
//   curves->curvPlans = MakeStandardCurvePlans();
//   curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
//
// Every curve runs over t in [0, 1]:
//   None, Linear   identity                     EaseIn     t^2 (slow start)
//   EaseOut        1 - (1 - t)^2 (slow end)     EaseInOut  smoothstep
//   Mountain       0 -> 1 at t = 0.5 -> 0       Valley     1 -> 0 at t = 0.5 -> 1
//   StaticOne      1                            StaticZero 0

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "game/anim/CurveManager.h"

namespace hs {

// One plan per name, in name order.
std::vector<CurvPlan> MakeStandardCurvePlans();

// The arc of an ore piece's flight: the parabola 4t(1 - t), 0 at both ends and 1 at t = 0.5.
AnimationCurve MakeOreMoveToBowlHeightCurve();

}  // namespace hs
