#pragma once
// The step bar: one icon per step of the current level, spread evenly over a width that grows
// with the number of steps, each showing whether its step is to come, being played or done.
//
//   bar->InitializeSimpleProgressBar(steps);                   // level build: icons made, bar off
//   bar->StartSimpleProgressBar(true);                         // the level starts
//   bar->SetIconStatus(StepName::Carving, IconStatusName::TargetIcon);
//
// Steps without an IconPlan get no icon and do not count toward the width. A lone icon sits in
// the middle of the bar.

#include <memory>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "game/anim/SimpleAnim.h"
#include "game/ui/SimpleProgressBarIcon.h"

namespace hs {

class SimpleProgressBar final : public ComponentT<SimpleProgressBar> {
 public:
  // Content.
  Vector2 widthRange{0.f};  // canvas units: bar width for the fewest and the most steps
  float iconScale_notClearedYet = 1.f;
  float iconScale_cleared = 1.f;
  float iconScale_target = 1.2f;
  std::vector<IconPlan> iconPlans;
  Ref<SimpleProgressBarIcon> progressBarIconTemplate;
  Ref<Image> iconsParent;
  Ref<SimpleAnim> background;  // its width follows the bar's; plays On/Off with the bar
  std::shared_ptr<const Sprite> spr_notClearedYet, spr_cleared, spr_target;

  std::vector<IconPlan> nowIconPlans;  // the current level's icons, in step order

  void InitializeSimpleProgressBar(const std::vector<StepName>& stepNames);
  // Every current icon to NotClearedYet when on, to Disappeared otherwise; the background follows.
  void StartSimpleProgressBar(bool on);
  void SetIconStatus(StepName stepName, IconStatusName status);
  IconPlan* GetIconPlan(StepName stepName);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("progressBarIconTemplate", progressBarIconTemplate);
    r("iconsParent", iconsParent);
    r("background", background);
  }
  void VisitRefs(RefVisitor& v) override {
    v(iconPlans, progressBarIconTemplate, iconsParent, background, nowIconPlans);
  }
};

}  // namespace hs
