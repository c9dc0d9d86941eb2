/*
 * Edits and reads the camera poses, light and visible objects of a plan. The child objects under
 * the plan's transform are the source, and cameraPlans is a list rebuilt from them, so the camera
 * edits here end in RefreshCameraPlans.
 */
#include "game/flow/PlanBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "game/anim/StandardPanel.h"
#include "game/ui/UIManager.h"

namespace hs {

CameraPlan* PlanBase::NowCameraPlan() const {
  if (cameraPlans.empty()) return nullptr;
  // The clamp lets nowCameraIndex outlive a shrinking list: index 5 with three plans gives plan 2.
  const int last = static_cast<int>(cameraPlans.size()) - 1;
  return cameraPlans[static_cast<size_t>(Clamp(nowCameraIndex, 0, last))].Get();
}

void PlanBase::AddCameraPlan() {
  // The number is the count before the refresh, so with two plans listed the new child is "Camera
  // 2".
  GameObject* child = NewGameObject("Camera " + std::to_string(cameraPlans.size()), transform());
  child->AddComponent<CameraPlan>();
  RefreshCameraPlans();
}

void PlanBase::RefreshCameraPlans() {
  cameraPlans.clear();
  for (Transform* child : transform()->children())
    if (auto* plan = child->gameObject()->GetComponent<CameraPlan>()) cameraPlans.push_back(plan);
  // Also drops references whose object is gone.
  std::erase_if(sceneObjects, [](const Ref<GameObject>& o) { return !o; });
}

namespace {
template <class T>
void DestroyBelowCarrying(Transform* root) {
  std::vector<T*> found = root->gameObject()->GetComponentsInChildren<T>(true);
  // Going backwards destroys a nested object before a parent listed ahead of it, so its pointer is
  // not used after the parent took it along.
  for (auto it = found.rbegin(); it != found.rend(); ++it) DestroyImmediate((*it)->gameObject());
}
}  // namespace

void PlanBase::ClearCameraPlan() {
  DestroyBelowCarrying<CameraPlan>(transform());
  RefreshCameraPlans();
}

void PlanBase::AddLightPlan() {
  GameObject* child = NewGameObject("Light ", transform());
  lightPlan = child->AddComponent<LightPlan>();
}

void PlanBase::ClearLightPlan() { DestroyBelowCarrying<LightPlan>(transform()); }

void PlanBase::RefreshScenePlan() {
  nowCameraIndex = 0;
  gameObject()->SetName(ObjectTitle());
  RefreshCameraPlans();
}

void PlanBase::MakeStandardPanel() {
  UIManager* ui = UIManager::Instance();
  Canvas* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (!canvas) {
    Log::Warning("패널을 만들 캔버스가 없습니다 : ", PlanName());
    return;
  }
  // The hs:: is needed: the bare name would find this method, not the free function.
  sceneObjects.emplace_back(hs::MakeStandardPanel(canvas->transform(), "Panel : " + PlanName()));
}

}  // namespace hs
