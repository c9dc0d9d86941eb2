/*
 * Holds animators by Ref, each at most once, and evaluates them in registration order, skipping
 * those destroyed, disabled or inactive.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace hs {

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

// Also sweeps out entries whose animator no longer exists.
void AnimatorSystem::Unregister(Animator* animator) {
  std::erase_if(animators_,
                [animator](const Ref<Animator>& entry) { return !entry || entry.Get() == animator; });
}

void AnimatorSystem::Animate(float dt) {
  for (const Ref<Animator>& entry : animators_)
    if (Animator* animator = entry.Get(); animator && animator->isActiveAndEnabled()) animator->Evaluate(dt);
}

}  // namespace hs
