#pragma once
// Camera layouts: the released game's, and one for capturing promotional footage (closer framings
// meant for a square 1000 x 1000 recording). At creation the manager swaps the chosen plans' camera
// lists for those of the released layout. Capture mode (F9 in the window, or --capture) switches to
// the capture layout while the game runs: each swapped scene or step plan takes the capture camera
// list and the HUD canvas stops being drawn, its buttons still taking the finger; switching back
// hands every plan its own list again and draws the HUD.
//
//   UAManager::Instance()->SetTargetUAMode(UAManager::UAMode::CTR_1000x1000);

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/ScenePlan.h"
#include "game/flow/StepPlan.h"

namespace hs {

struct CameraTrChangePlan {
  bool useChange = false;
  Ref<ScenePlan> scenePlan;
  Ref<StepPlan> stepPlan;  // a step plan's list is swapped the same way, when there is no scene plan
  std::vector<Ref<CameraPlan>> cameraPlansOriginal;
  std::vector<Ref<CameraPlan>> cameraPlansToChange;

  CameraTrChangePlan() = default;
  CameraTrChangePlan(ScenePlan* plan, std::vector<Ref<CameraPlan>> original)
      : scenePlan(plan), cameraPlansOriginal(std::move(original)) {}
  CameraTrChangePlan(StepPlan* plan, std::vector<Ref<CameraPlan>> original)
      : stepPlan(plan), cameraPlansOriginal(std::move(original)) {}

  // The plan whose camera list this swap replaces: the scene plan, else the step plan.
  PlanBase* Plan() const;

  bool CameraCountsNotIdentical() const { return cameraPlansOriginal.size() != cameraPlansToChange.size(); }
  std::string TitleStr() const;
  // Authoring: a replacement under the manager for each original, at the original's local pose.
  void AddCameraPlan(Transform* manager);
  // Drops replacements whose objects are gone, scanning from the last to the first.
  void RefreshCameraPlan();

  void VisitRefs(RefVisitor& v) { v(scenePlan, stepPlan, cameraPlansOriginal, cameraPlansToChange); }
};

class UAManager final : public ComponentT<UAManager> {
 public:
  enum class UAMode : int32_t { RealBuildMode = 0, CTR_1000x1000 = 1 };

  struct UAModePlan {
    UAMode uaMode = UAMode::RealBuildMode;
    std::vector<CameraTrChangePlan> cameraTrChangePlans;

    void ApplyWithThisUAMode();
    // Hands every plan this layout swapped its own camera list again.
    void RestoreOriginalCameraPlans();
    void RefreshAllCameraPlans();
    bool IsIdenticalUAMode() const;
    void VisitRefs(RefVisitor& v) { v(cameraTrChangePlans); }
  };

  static UAManager* Instance();

  UAMode targetUAMode = UAMode::RealBuildMode;
  std::vector<UAModePlan> uaModePlans;

  void Awake() override;
  // F9 toggles capture mode.
  void Update() override;
  UAModePlan* GetUAModePlan(UAMode mode);
  // Leaves the current layout (its plans get their own camera lists back) and applies `mode`'s; the
  // HUD is drawn in the released layout only.
  void SetTargetUAMode(UAMode mode);
  bool IsCaptureMode() const { return targetUAMode == UAMode::CTR_1000x1000; }

  void VisitRefs(RefVisitor& v) override { v(uaModePlans); }

 private:
  void ShowHud(bool shown);
};

}  // namespace hs
