#include "game/flow/UAManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {

UAManager* UAManager::Instance() { return FindSingleton<UAManager>(); }

void UAManager::Awake() {
  targetUAMode = UAMode::RealBuildMode;
  if (UAModePlan* plan = GetUAModePlan(UAMode::RealBuildMode)) plan->ApplyWithThisUAMode();
}

UAManager::UAModePlan* UAManager::GetUAModePlan(UAMode mode) {
  for (UAModePlan& plan : uaModePlans)
    if (plan.uaMode == mode) return &plan;
  return nullptr;
}

void UAManager::UAModePlan::ApplyWithThisUAMode() {
  for (CameraTrChangePlan& swap : cameraTrChangePlans) {
    if (!swap.useChange || !swap.scenePlan) continue;
    if (swap.CameraCountsNotIdentical()) {
      Log::Error("UAManager : ScenePlan의 Camera 수와 CTR용 Camera 수가 맞지 않아서 교체할수 없습니다!");
      continue;
    }
    swap.scenePlan->cameraPlans = swap.cameraPlansToChange;
  }
}

void UAManager::UAModePlan::RefreshAllCameraPlans() {
  for (CameraTrChangePlan& swap : cameraTrChangePlans) swap.RefreshCameraPlan();
}

bool UAManager::UAModePlan::IsIdenticalUAMode() const {
  const UAManager* manager = UAManager::Instance();
  return manager && manager->targetUAMode == uaMode;
}

void CameraTrChangePlan::AddCameraPlan(Transform* manager) {
  for (size_t i = 0; i < cameraPlansOriginal.size(); ++i) {
    const CameraPlan* original = cameraPlansOriginal[i].Get();
    if (!original) continue;
    GameObject* object = NewGameObject("CTR CameraPlan : " + TitleStr() + " " + std::to_string(i), manager);
    auto* plan = object->AddComponent<CameraPlan>();
    object->transform()->SetLocalPosition(original->transform()->localPosition());
    object->transform()->SetLocalRotation(original->transform()->localRotation());
    cameraPlansToChange.push_back(plan);
  }
  RefreshCameraPlan();
}

void CameraTrChangePlan::RefreshCameraPlan() {
  for (size_t i = cameraPlansToChange.size(); i-- > 0;)
    if (!cameraPlansToChange[i])
      cameraPlansToChange.erase(cameraPlansToChange.begin() + static_cast<long>(i));
}

}  // namespace hs
