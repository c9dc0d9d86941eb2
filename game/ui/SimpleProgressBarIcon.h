#pragma once
// One icon of the step bar: the step's picture on a background that shows its status, a check
// mark once the step is done, and a scale that eases to the status's size.
//
//   icon->InitializeIcon(bar, plan);                  // hidden: scale 0, Disappeared
//   icon->SetIconStatus(IconStatusName::TargetIcon);  // target background, grows to 1.2
//
// The status sprites are the HUD step bar's, the scales the icon's own bar's. A scale change on an
// inactive icon does nothing and cancels the running one.

#include <cstdint>
#include <memory>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/StepName.h"

namespace hs {

class SimpleProgressBar;
class SimpleProgressBarIcon;

enum class IconStatusName : int32_t { NotClearedYet = 0, TargetIcon = 1, Cleared = 2, Disappeared = 3 };

// A step that can have an icon on the bar.
struct IconPlan {
  StepName stepName = StepName::Carving;
  std::shared_ptr<const Sprite> stepSpr;
  Ref<SimpleProgressBarIcon> inst_icon;  // the icon of the latest build

  void VisitRefs(RefVisitor& v) { v(inst_icon); }
};

class SimpleProgressBarIcon final : public ComponentT<SimpleProgressBarIcon> {
 public:
  // From the template.
  Ref<Image> backgroundImg;
  Ref<Image> checkImg;
  Ref<Image> iconImg;

  Ref<SimpleProgressBar> parentSimpleProgressBar;
  IconPlan iconPlan;

  void InitializeIcon(SimpleProgressBar* bar, const IconPlan& plan);
  void SetIconStatus(IconStatusName status);
  // Eases the local scale to `target` over 0.5 s when animated, sets it at once otherwise.
  void SetScale(Vector3 target, bool animated);
  IconStatusName status() const { return status_; }

  void VisitRefs(RefVisitor& v) override {
    v(backgroundImg, checkImg, iconImg, parentSimpleProgressBar, iconPlan, nowScaleRoutine_);
  }

 private:
  Routine ScaleRoutine(Vector3 target, float duration);

  IconStatusName status_ = IconStatusName::Disappeared;
  RoutineHandle nowScaleRoutine_;
};

}  // namespace hs
