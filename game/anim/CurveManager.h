#pragma once
// Scene singleton holding the game's named easing curves.
//
//   const CurvPlan* plan = CurveManager::Instance()->GetCurvPlan(CurvName::EaseOut);
//   float k = plan->animCurv.Evaluate(t);   // t in [0, 1], k normally in [0, 1]
//
// The plans and the ore flight's height profile come with the content, which fills the fields
// when it builds the scene (see StandardCurves.h for the shapes the names stand for).

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "game/anim/CurvName.h"

namespace hs {

struct CurvPlan {
  CurvName curvName = CurvName::None;
  AnimationCurve animCurv;
};

class CurveManager final : public ComponentT<CurveManager> {
 public:
  // The live instance, or nullptr (with an error logged) when the scene has none.
  static CurveManager* Instance();

  // The first plan with that name, or nullptr.
  const CurvPlan* GetCurvPlan(CurvName curvName) const;

  std::vector<CurvPlan> curvPlans;
  AnimationCurve oreMoveToBowlHeightCurv;  // height over the flight time of an ore piece, 0..1
};

}  // namespace hs
