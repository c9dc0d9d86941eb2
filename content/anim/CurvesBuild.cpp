/*
 * Creates the CurveManager under the managers root and fills in its curves; it has no failure
 * path, so it always succeeds.
 */
#include "content/anim/CurvesBuild.h"

#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"

namespace hs::content {

Result<void> BuildCurves(GameBuild& build) {
  auto* curves = build.scene.CreateGameObject("CurveManager", build.managers)->AddComponent<CurveManager>();
  curves->curvPlans = MakeStandardCurvePlans();
  curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  return {};
}

}  // namespace hs::content
