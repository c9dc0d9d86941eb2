/*
 * Looks up hint prompts by their enum value and turns their animations on or off, and drives the
 * wielding hand through its animator's parameters.
 */
#include "game/ui/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/anim/SimpleAnim.h"
#include "game/common/Singleton.h"

namespace hs {

TutorialManager* TutorialManager::Instance() { return FindSingleton<TutorialManager>(); }

TutorialPlan* TutorialManager::GetTutorialPlan(TutorialMent ment) {
  for (TutorialPlan& plan : tutorialPlans)
    if (plan.tutorialMent == ment) return &plan;
  return nullptr;
}

void TutorialManager::SetActiveTutorial(TutorialMent ment, bool b) {
  if (TutorialPlan* plan = GetTutorialPlan(ment))
    if (SimpleAnim* anim = plan->tutorialAnim.Get()) anim->SetAnim(b, false);
}

void TutorialManager::SetOnTutorialOnlyOne(TutorialMent ment) {
  // Each plan gets a call, on for the match and off for the rest, so no earlier prompt has to be
  // remembered.
  for (TutorialPlan& plan : tutorialPlans)
    if (SimpleAnim* anim = plan.tutorialAnim.Get()) anim->SetAnim(plan.tutorialMent == ment, false);
}

void TutorialManager::SetActiveTutorialWielding(int i) {
  Animator* animator = tutorialWieldingAnimator.Get();
  if (!animator) return;
  animator->gameObject()->SetActive(i != -1);
  // Set before the trigger, so the transition it starts sees the new motion number.
  animator->SetInteger("Param", i);
  animator->SetTrigger("Trigger");
}

}  // namespace hs
