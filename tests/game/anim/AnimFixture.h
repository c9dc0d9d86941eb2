#pragma once
// The base scene fixture with the standard curves on a CurveManager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

class AnimTest : public SceneFixture {
 protected:
  AnimTest() {
    curves = scene.CreateGameObject("Curves")->AddComponent<CurveManager>();
    curves->curvPlans = MakeStandardCurvePlans();
    curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  }

  CurveManager* curves = nullptr;
};

}  // namespace hs::testing
