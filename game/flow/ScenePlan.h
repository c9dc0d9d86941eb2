#pragma once
// One plan per scene of the main cycle, placed as a direct child of the GameManager.

#include "game/common/SceneName.h"
#include "game/flow/PlanBase.h"

namespace hs {

class ScenePlan final : public PlanBase {
 public:
  SceneName sceneName = SceneName::Initialize;

  // Called by GameManager::MakeScene on every entry.
  void InitializeThisScenePlan() { nowCameraIndex = 0; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenePlan>(*this); }

 private:
  std::string ObjectTitle() const override { return "ScenePlan : " + PlanName(); }
  std::string PlanName() const override { return std::string(ToString(sceneName)); }
};

}  // namespace hs
