#pragma once
// Camera layouts: the released game's, and a square one for capturing promotional footage. At
// creation the manager swaps the chosen scene plans' camera lists for those of its target layout
// (always the released one in the running game).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/ScenePlan.h"

namespace hs {

struct CameraTrChangePlan {
  bool useChange = false;
  Ref<ScenePlan> scenePlan;
  std::vector<Ref<CameraPlan>> cameraPlansOriginal;
  std::vector<Ref<CameraPlan>> cameraPlansToChange;

  CameraTrChangePlan() = default;
  CameraTrChangePlan(ScenePlan* plan, std::vector<Ref<CameraPlan>> original)
      : scenePlan(plan), cameraPlansOriginal(std::move(original)) {}

  bool CameraCountsNotIdentical() const { return cameraPlansOriginal.size() != cameraPlansToChange.size(); }
  std::string TitleStr() const { return scenePlan ? ToString(scenePlan->sceneName) : ""; }
  // Authoring: a replacement under the manager for each original, at the original's local pose.
  void AddCameraPlan(Transform* manager);
  // Drops replacements whose objects are gone, scanning from the last to the first.
  void RefreshCameraPlan();

  void VisitRefs(RefVisitor& v) { v(scenePlan, cameraPlansOriginal, cameraPlansToChange); }
};

class UAManager final : public ComponentT<UAManager> {
 public:
  enum class UAMode : int32_t { RealBuildMode = 0, CTR_1000x1000 = 1 };

  struct UAModePlan {
    UAMode uaMode = UAMode::RealBuildMode;
    std::vector<CameraTrChangePlan> cameraTrChangePlans;

    void ApplyWithThisUAMode();
    void RefreshAllCameraPlans();
    bool IsIdenticalUAMode() const;
    void VisitRefs(RefVisitor& v) { v(cameraTrChangePlans); }
  };

  static UAManager* Instance();

  UAMode targetUAMode = UAMode::RealBuildMode;
  std::vector<UAModePlan> uaModePlans;

  void Awake() override;
  UAModePlan* GetUAModePlan(UAMode mode);

  void VisitRefs(RefVisitor& v) override { v(uaModePlans); }
};

}  // namespace hs
