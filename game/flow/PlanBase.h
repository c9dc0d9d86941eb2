#pragma once
// What scene plans and step plans share: the camera poses of a stage of the game, the light
// rotation, and the objects visible during it, plus the authoring operations on them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/CameraPlan.h"

namespace hs {

class PlanBase : public Component {
 public:
  std::vector<Ref<CameraPlan>> cameraPlans;  // normally the plan's children, in child order
  std::vector<Ref<GameObject>> sceneObjects;
  Ref<LightPlan> lightPlan;
  int nowCameraIndex = 0;

  // cameraPlans[clamp(nowCameraIndex, 0, count - 1)]; none for an empty list.
  CameraPlan* NowCameraPlan() const;

  // Authoring.
  void AddCameraPlan();
  void RefreshCameraPlans();
  void ClearCameraPlan();
  void AddLightPlan();
  void ClearLightPlan();
  void RefreshScenePlan();
  // A transparent full-screen page "Panel : <name>" on the HUD canvas, appended to sceneObjects.
  void MakeStandardPanel();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("cameraPlans", cameraPlans);
    r("sceneObjects", sceneObjects);
  }
  void VisitRefs(RefVisitor& v) override { v(cameraPlans, sceneObjects, lightPlan); }

 protected:
  PlanBase() = default;
  PlanBase(const PlanBase&) = default;
  virtual std::string ObjectTitle() const = 0;  // "ScenePlan : Main", "StepPlan : Carving"
  virtual std::string PlanName() const = 0;     // "Main", "Carving"
};

}  // namespace hs
