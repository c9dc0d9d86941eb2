#pragma once
// The pages of one pop-up window: each page lists the objects it shows; showing a page hides the
// objects of every other page.

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/VisibilitySet.h"

namespace hs {

struct PopUpPlan {
  int stepIndex = 0;  // page number used by callers; 0 is the opening page
  std::vector<Ref<GameObject>> sceneObjects;
  void VisitRefs(RefVisitor& v) { v(sceneObjects); }
};

class SimpleUISystem final : public ComponentT<SimpleUISystem> {
 public:
  std::vector<PopUpPlan> popUpPlans;

  void Awake() override;
  // Shows the page with that number; an unknown page hides everything.
  void MakeStepPlan(int stepIndex);
  PopUpPlan* GetPopUpPlan(int stepIndex);
  const PopUpPlan* nowPopUpPlan() const {
    return nowPage_ < 0 ? nullptr : &popUpPlans[static_cast<size_t>(nowPage_)];
  }
  const VisibilitySet& allSceneObjects() const { return allSceneObjects_; }
  // Authoring.
  void Preview(int stepIndex);

  void VisitRefs(RefVisitor& v) override { v(popUpPlans, allSceneObjects_); }

 private:
  void RegisterPages();
  VisibilitySet allSceneObjects_;
  int nowPage_ = -1;
};

}  // namespace hs
