#pragma once
// Stand-in for the level's owner until stage sequencing lands: the two level containers, the
// current step plan, a map build that leaves a marker under stageEnv, and a step routine that
// plays for a moment and ends.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/flow/StepPlan.h"

namespace hs {

class StageManager final : public ComponentT<StageManager> {
 public:
  static StageManager* Instance();

  Ref<Transform> stageEnv;         // objects of the level that are still needed
  Ref<Transform> notImprotantEnv;  // leftovers
  std::vector<Ref<StepPlan>> stepPlans;
  Ref<StepPlan> nowStepPlan;
  Ref<Transform> nowToolsParent;  // the tool rig, once one exists
  Ref<Transform> nowBladeMold;    // the current sword set's mold, once one exists
  float stepSeconds = 1.f;        // how long the stand-in level plays

  void ConsistMap();
  Routine TotalStepRoutine();

  void VisitRefs(RefVisitor& v) override {
    v(stageEnv, notImprotantEnv, stepPlans, nowStepPlan, nowToolsParent, nowBladeMold);
  }
};

}  // namespace hs
