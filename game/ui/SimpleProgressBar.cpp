/*
 * Builds a row of step icons for a level, sizes the background to fit and passes status changes on
 * to the icons. Initializing leaves the bar hidden until StartSimpleProgressBar(true) shows it.
 */
#include "game/ui/SimpleProgressBar.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/Instantiate.h"
#include "game/anim/StaticMethod.h"

namespace hs {

void SimpleProgressBar::InitializeSimpleProgressBar(const std::vector<StepName>& stepNames) {
  // Icons of the previous level are on their way out; nothing may address them any more.
  for (IconPlan& plan : iconPlans) plan.inst_icon = nullptr;
  nowIconPlans.clear();
  // Steps without a plan are dropped. The entries are copies, so later changes to iconPlans do not
  // reach them.
  for (StepName step : stepNames)
    if (const IconPlan* plan = GetIconPlan(step)) nowIconPlans.push_back(*plan);

  Transform* parent = iconsParent ? iconsParent->transform() : nullptr;
  if (parent) StaticMethod::DestroyAllChildren(parent);

  const size_t n = nowIconPlans.size();
  // The width grows with the share of known steps in use: 4 of 8 plans with a range of 200 to 600
  // give 400.
  const float fraction =
      iconPlans.empty() ? 0.f : static_cast<float>(n) / static_cast<float>(iconPlans.size());
  const float w = Lerp(widthRange.x, widthRange.y, fraction);
  for (size_t a = 0; a < n && parent && progressBarIconTemplate; ++a) {
    SimpleProgressBarIcon* icon = Instantiate(progressBarIconTemplate.Get(), parent);
    icon->InitializeIcon(this, nowIconPlans[a]);
    // A single icon sits in the middle, which also avoids dividing by zero. Three icons on a width
    // of 400 land at -200, 0 and 200.
    const float along = n == 1 ? 0.5f : Clamp01(static_cast<float>(a) / static_cast<float>(n - 1));
    icon->transform()->SetLocalPosition({-w / 2.f + w * along, 0.f, 0.f});
    nowIconPlans[a].inst_icon = icon;
    // Recorded in both lists: StartSimpleProgressBar walks nowIconPlans, while SetIconStatus looks
    // in iconPlans.
    GetIconPlan(nowIconPlans[a].stepName)->inst_icon = icon;
  }
  if (SimpleAnim* back = background.Get())
    if (auto* rect = back->GetComponent<RectTransform>())
      rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  StartSimpleProgressBar(false);
}

void SimpleProgressBar::StartSimpleProgressBar(bool on) {
  for (const IconPlan& plan : nowIconPlans)
    if (SimpleProgressBarIcon* icon = plan.inst_icon.Get())
      icon->SetIconStatus(on ? IconStatusName::NotClearedYet : IconStatusName::Disappeared);
  if (SimpleAnim* back = background.Get()) back->SetAnim(on, false);
}

void SimpleProgressBar::SetIconStatus(StepName stepName, IconStatusName status) {
  const IconPlan* plan = GetIconPlan(stepName);
  if (!plan) return;
  if (SimpleProgressBarIcon* icon = plan->inst_icon.Get()) icon->SetIconStatus(status);
}

IconPlan* SimpleProgressBar::GetIconPlan(StepName stepName) {
  for (IconPlan& plan : iconPlans)
    if (plan.stepName == stepName) return &plan;
  return nullptr;
}

}  // namespace hs
