/*
 * Keeps two lists parallel to the base controller's states: the replacement, if any, and the clip
 * that results from it. SetOverride updates both together, so StateClip needs only an index.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace hs {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<const RuntimeAnimatorController> controller) {
  HS_ASSERT(controller, "an override controller needs a controller to override");
  // Stacking copies the other controller's lists and shares its base, so graph() is the same state
  // machine and later changes to the other one do not show here.
  if (auto over = std::dynamic_pointer_cast<const AnimatorOverrideController>(controller)) {
    base_ = over->base_;
    overrides_ = over->overrides_;
    stateClips_ = over->stateClips_;
  } else {
    base_ = std::dynamic_pointer_cast<const AnimatorController>(controller);
    HS_ASSERT(base_, "an override controller overrides a controller or another override controller");
    overrides_.resize(base_->states().size());
    for (const auto& state : base_->states()) stateClips_.push_back(state.motion);
  }
}

bool AnimatorOverrideController::SetOverride(std::string_view originalName,
                                             std::shared_ptr<const AnimationClip> clip) {
  const auto& states = base_->states();
  bool found = false;
  // Every state that plays the named clip plays the replacement.
  for (size_t i = 0; i < states.size(); ++i) {
    // Matches the original clip's name, so a clip already replaced is still addressed by that
    // name, not by its replacement's.
    if (!states[i].motion || states[i].motion->name() != originalName) continue;
    found = true;
    overrides_[i] = clip;
    stateClips_[i] = clip ? clip : states[i].motion;
  }
  if (!found)
    Log::Warning("override of '", base_->name(), "': no state plays a clip named '", originalName, "'");
  return found;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetOverride(
    std::string_view originalName) const {
  const auto& states = base_->states();
  // The first match is enough, as SetOverride gives the same replacement to every state whose clip
  // has this name.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].motion && states[i].motion->name() == originalName) return overrides_[i];
  return nullptr;
}

}  // namespace hs
