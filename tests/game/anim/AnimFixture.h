#pragma once
// A scene stepped at a fixed frame time, with the standard curves on a CurveManager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"

namespace hs::testing {

class AnimTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  AnimTest() {
    curves = scene.CreateGameObject("Curves")->AddComponent<CurveManager>();
    curves->curvPlans = MakeStandardCurvePlans();
    curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  std::vector<std::string> events;  // before the scene: tear-down hooks still write here
  Scene scene;
  CurveManager* curves = nullptr;
};

}  // namespace hs::testing
