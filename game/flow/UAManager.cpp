/*
 * Switches camera layouts by overwriting the cameraPlans list of scene and step plans. Each swap
 * holds two lists, the plan's own and the replacement; applying a layout writes the second,
 * leaving it writes the first back. targetUAMode records whose swaps are in force, so it changes
 * only between the restore and the apply.
 */
#include "game/flow/UAManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"
#include "game/ui/UIManager.h"

namespace hs {

UAManager* UAManager::Instance() { return FindSingleton<UAManager>(); }

void UAManager::Awake() {
  // Applied directly, because SetTargetUAMode returns early for the mode already set, and
  // RealBuildMode is also the field's default.
  targetUAMode = UAMode::RealBuildMode;
  if (UAModePlan* plan = GetUAModePlan(UAMode::RealBuildMode)) plan->ApplyWithThisUAMode();
}

void UAManager::Update() {
  if (Input::GetKeyDown(KeyCode::F9))
    SetTargetUAMode(IsCaptureMode() ? UAMode::RealBuildMode : UAMode::CTR_1000x1000);
}

void UAManager::SetTargetUAMode(UAMode mode) {
  if (mode == targetUAMode) return;
  // Restoring comes first: when both layouts swap the same plan, the reverse order would write the
  // original list over the one just applied.
  if (UAModePlan* leaving = GetUAModePlan(targetUAMode)) leaving->RestoreOriginalCameraPlans();
  targetUAMode = mode;
  if (UAModePlan* plan = GetUAModePlan(mode)) plan->ApplyWithThisUAMode();
  ShowHud(mode == UAMode::RealBuildMode);
  Log::Debug("UAManager : ", IsCaptureMode() ? "capture" : "released", " camera layout");
}

void UAManager::ShowHud(bool shown) {
  UIManager* ui = UIManager::Instance();
  if (Canvas* canvas = ui ? ui->mainCanvas.Get() : nullptr) canvas->drawn = shown;
}

UAManager::UAModePlan* UAManager::GetUAModePlan(UAMode mode) {
  for (UAModePlan& plan : uaModePlans)
    if (plan.uaMode == mode) return &plan;
  return nullptr;
}

void UAManager::UAModePlan::ApplyWithThisUAMode() {
  for (CameraTrChangePlan& swap : cameraTrChangePlans) {
    PlanBase* plan = swap.Plan();
    if (!swap.useChange || !plan) continue;
    // Equal counts keep a camera index valid across the swap. With three originals and two
    // replacements, index 2 would have no camera, so the plan keeps its list.
    if (swap.CameraCountsNotIdentical()) {
      Log::Error("UAManager : ScenePlan의 Camera 수와 CTR용 Camera 수가 맞지 않아서 교체할수 없습니다!");
      continue;
    }
    plan->cameraPlans = swap.cameraPlansToChange;
  }
}

void UAManager::UAModePlan::RestoreOriginalCameraPlans() {
  // The same swaps as were applied: a refused one left its plan's own list in place.
  for (CameraTrChangePlan& swap : cameraTrChangePlans) {
    // What goes back is the swap's stored original list, not one saved from the plan while
    // applying. The count test runs again here, so neither list may change size while the layout
    // is in force.
    PlanBase* plan = swap.Plan();
    if (swap.useChange && plan && !swap.CameraCountsNotIdentical())
      plan->cameraPlans = swap.cameraPlansOriginal;
  }
}

void UAManager::UAModePlan::RefreshAllCameraPlans() {
  for (CameraTrChangePlan& swap : cameraTrChangePlans) swap.RefreshCameraPlan();
}

bool UAManager::UAModePlan::IsIdenticalUAMode() const {
  const UAManager* manager = UAManager::Instance();
  return manager && manager->targetUAMode == uaMode;
}

PlanBase* CameraTrChangePlan::Plan() const {
  if (ScenePlan* scene = scenePlan.Get()) return scene;
  return stepPlan.Get();
}

std::string CameraTrChangePlan::TitleStr() const {
  if (const ScenePlan* scene = scenePlan.Get()) return std::string(ToString(scene->sceneName));
  if (const StepPlan* step = stepPlan.Get()) return step->TitleStr();
  return "";
}

void CameraTrChangePlan::AddCameraPlan(Transform* manager) {
  for (size_t i = 0; i < cameraPlansOriginal.size(); ++i) {
    const CameraPlan* original = cameraPlansOriginal[i].Get();
    if (!original) continue;
    GameObject* object = NewGameObject("CTR CameraPlan : " + TitleStr() + " " + std::to_string(i), manager);
    auto* plan = object->AddComponent<CameraPlan>();
    object->transform()->SetLocalPosition(original->transform()->localPosition());
    object->transform()->SetLocalRotation(original->transform()->localRotation());
    // Replacements are appended to those already there, so a second call on three originals makes
    // six, and the count test then refuses the swap.
    cameraPlansToChange.push_back(plan);
  }
  RefreshCameraPlan();
}

void CameraTrChangePlan::RefreshCameraPlan() {
  // Going backwards, an erase shifts only entries already checked: in [A, null, null, B] indexes 2
  // and 1 go and A is still visited. The decrement inside the test also ends an empty list at
  // once, without the unsigned index wrapping.
  for (size_t i = cameraPlansToChange.size(); i-- > 0;)
    if (!cameraPlansToChange[i])
      cameraPlansToChange.erase(cameraPlansToChange.begin() + static_cast<long>(i));
}

}  // namespace hs
