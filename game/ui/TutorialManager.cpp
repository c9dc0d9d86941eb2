#include "game/ui/TutorialManager.h"

#include "game/anim/SimpleAnim.h"
#include "game/common/Singleton.h"

namespace hs {

TutorialManager* TutorialManager::Instance() {
  static Ref<TutorialManager> cache;
  return FindSingleton(cache);
}

TutorialPlan* TutorialManager::GetTutorialPlan(TutorialMent ment) {
  for (TutorialPlan& plan : tutorialPlans)
    if (plan.tutorialMent == ment) return &plan;
  return nullptr;
}

void TutorialManager::SetActiveTutorial(TutorialMent ment, bool on) {
  if (TutorialPlan* plan = GetTutorialPlan(ment))
    if (SimpleAnim* anim = plan->tutorialAnim.Get()) anim->SetAnim(on, false);
}

void TutorialManager::SetOnTutorialOnlyOne(TutorialMent ment) {
  for (TutorialPlan& plan : tutorialPlans)
    if (SimpleAnim* anim = plan.tutorialAnim.Get()) anim->SetAnim(plan.tutorialMent == ment, false);
}

}  // namespace hs
