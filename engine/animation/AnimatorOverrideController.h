#pragma once
// Plays another controller's state machine with some of its clips replaced, addressed by the
// replaced clip's name. Installing one on an Animator that plays the same state machine keeps the
// playing state and its time; a state whose clip is replaced plays the new clip from there.
//
//   auto swap = std::make_shared<AnimatorOverrideController>(animator->controller());
//   swap->SetOverride("SimpleAnimator_MasterAnim_1", stabClip);
//   animator->SetController(swap);
//
// Made on top of another override controller, it starts with that one's replacements, so
// overrides stack. Unlike controllers, an override controller may be changed after it is
// installed; the animator picks the change up on its next evaluation.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace hs {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  // `controller` must not be null.
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> controller);

  // Replaces the clip named `originalName` of the underlying controller; null restores it. A
  // name no state's clip has is a warning and changes nothing. Returns whether it applied.
  bool SetOverride(std::string_view originalName, std::shared_ptr<const AnimationClip> clip);
  // The replacement of that clip, or null when it plays as it is (or is unknown).
  std::shared_ptr<const AnimationClip> GetOverride(std::string_view originalName) const;

  const std::shared_ptr<const AnimatorController>& baseController() const { return base_; }

  const AnimatorController& graph() const override { return *base_; }
  const std::shared_ptr<const AnimationClip>& StateClip(int state) const override {
    return stateClips_[static_cast<size_t>(state)];
  }

 private:
  std::shared_ptr<const AnimatorController> base_;
  std::vector<std::shared_ptr<const AnimationClip>> overrides_;   // per state; null: not replaced
  std::vector<std::shared_ptr<const AnimationClip>> stateClips_;  // what each state plays
};

}  // namespace hs
