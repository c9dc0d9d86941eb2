#pragma once
// A portrait canvas on a 540 x 960 screen (half a pixel per canvas unit) with the standard curves
// and a scripted pointer, plus builders for SimpleAnim plans and for elements authored before
// they wake, as content templates are.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "game/anim/CurveManager.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/StandardCurves.h"
#include "tests/engine/canvas/CanvasFixture.h"

namespace hs::testing {

using Situation = AnimCurv_SituationEnum;
using ControlThing = AnimCurv_ControlThingEnum;

// A straight curve from `from` at time 0 to `to` at time 1.
inline AnimCurvInfo Curve(ControlThing thing, float from, float to, float speed) {
  return {thing, AnimationCurve::Linear(0, from, 1, to), 0.f, speed};
}

inline AnimCurvPlan Plan(Situation situation, std::vector<AnimCurvInfo> curves) {
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = std::move(curves);
  return plan;
}

// Fades in over 0.25 s and out over 0.25 s: a hidden element keeps its size, so only the input
// blocking keeps a press off it.
inline std::vector<AnimCurvPlan> FadePlans() {
  return {Plan(Situation::On, {Curve(ControlThing::Alpha, 0, 1, 4)}),
          Plan(Situation::Off, {Curve(ControlThing::Alpha, 1, 0, 4)})};
}

class UiAnimTest : public CanvasTest {
 protected:
  static constexpr Vector2 kCentre{270, 480};  // the screen centre, in pixels

  UiAnimTest() {
    auto* curves = scene.CreateGameObject("Curves")->AddComponent<CurveManager>();
    curves->curvPlans = MakeStandardCurvePlans();
    scene.input().SetSource(&script);
  }

  // An element with an Image at `center` (canvas units from the canvas centre), its plans set
  // before it wakes.
  SimpleAnim* AddAnimBox(const std::string& name, std::vector<AnimCurvPlan> plans, Vector2 center = {0, 0},
                         Vector2 size = {300, 200}, Transform* parent = nullptr) {
    GameObject* object = AddBox(name, center, size, parent)->gameObject();
    object->SetActive(false);
    auto* anim = object->AddComponent<SimpleAnim>();
    anim->animCurvPlans = std::move(plans);
    object->SetActive(true);
    return anim;
  }

  uint64_t nextFrame() const { return scene.time().frameCount + 1; }

  ScriptedInput script;
};

}  // namespace hs::testing
