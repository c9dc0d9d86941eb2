#include "game/ui/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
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

void TutorialManager::SetActiveTutorialWielding(int i) {
  Animator* hand = tutorialWieldingAnimator.Get();
  if (!hand) return;
  hand->gameObject()->SetActive(i != -1);
  hand->SetInteger("Param", i);
  hand->SetTrigger("Trigger");
}

}  // namespace hs
