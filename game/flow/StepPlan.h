#pragma once
// The plan of one forging step: camera poses, light, visible objects, and the zone the step
// creates for each level.

#include "game/common/StepName.h"
#include "game/flow/PlanBase.h"

namespace hs {

class StepPlan final : public PlanBase {
 public:
  StepName stepName = StepName::Carving;
  Ref<GameObject> zoneObjTemplate;  // carries the step's zone component
  Ref<Transform> spawnTr;           // parent of the created zone
  bool useComplimentMent = false;
  Ref<GameObject> nowZoneObj;  // owned: destroyed when a new one is made

  // For a new level: camera index back to 0, the old zone destroyed (end of frame), a fresh zone
  // copied from the template under spawnTr at local position zero.
  void InitializeStepPlan();
  std::string TitleStr() const { return ToString(stepName); }

  void VisitRequiredRefs(RequiredRefs& r) const override {
    PlanBase::VisitRequiredRefs(r);
    r("zoneObjTemplate", zoneObjTemplate);
    r("spawnTr", spawnTr);
  }
  void VisitRefs(RefVisitor& v) override {
    PlanBase::VisitRefs(v);
    v(zoneObjTemplate, spawnTr, nowZoneObj);
  }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<StepPlan>(*this); }

 private:
  std::string ObjectTitle() const override { return "StepPlan : " + TitleStr(); }
  std::string PlanName() const override { return TitleStr(); }
};

}  // namespace hs
