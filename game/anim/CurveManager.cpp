#include "game/anim/CurveManager.h"

#include "game/common/Singleton.h"

namespace hs {

CurveManager* CurveManager::Instance() { return FindSingleton<CurveManager>(); }

const CurvPlan* CurveManager::GetCurvPlan(CurvName curvName) const {
  for (const CurvPlan& plan : curvPlans)
    if (plan.curvName == curvName) return &plan;
  return nullptr;
}

}  // namespace hs
