/*
 * Plays clips on an animator by alternating between two slots. SetAnimationClip installs the new
 * clip for the other slot, then sets the parameters that switch to it. The current slot number is
 * kept in the animator, not in this class.
 */
#include "game/model/SimpleAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/model/TwoSlotClips.h"

namespace hs {

Animator* SimpleAnimator::ThisAnimator() const { return gameObject()->GetComponent<Animator>(); }

int SimpleAnimator::NowAnimNum() const {
  const Animator* animator = ThisAnimator();
  return animator ? animator->GetInteger(TwoSlotClips::kAnimNum) : 0;
}

int SimpleAnimator::NextAnimNum() const { return TwoSlotClips::Other(NowAnimNum()); }

std::shared_ptr<const AnimationClip> SimpleAnimator::SetAnimationClip(
    std::shared_ptr<const AnimationClip> clip, float speed) {
  // A null clip becomes an empty one, so the switch still takes place and the caller gets that
  // empty clip back.
  if (!clip) clip = ClipBuilder::Empty("SimpleAnimator_Empty");
  Animator* animator = ThisAnimator();
  if (!animator) {
    Log::Warning("SimpleAnimator on '", gameObject()->name(), "' has no animator; nothing plays");
    return nullptr;
  }
  const int now = NowAnimNum(), next = NextAnimNum();
  // When installing fails, the parameters and nowClip stay unchanged.
  if (!TwoSlotClips::Install(*animator, now, next, clip)) return nullptr;
  // NowAnimNum reads this number on the next call, which then picks the opposite slot.
  animator->SetInteger(TwoSlotClips::kAnimNum, next);
  animator->SetTrigger(TwoSlotClips::kAnimTrigger);
  animator->SetFloat(TwoSlotClips::kAnimSpeed, speed);
  nowClip = clip;
  return clip;
}

std::shared_ptr<const AnimationClip> SimpleAnimator::SetAnimationClipByIndex(
    const std::vector<std::shared_ptr<const AnimationClip>>& clips, int animIndex, float speed) {
  if (animIndex < 0 || animIndex >= static_cast<int>(clips.size())) {
    Log::Warning("SimpleAnimator: clip ", animIndex, " of ", clips.size(), " does not exist; nothing plays");
    return nullptr;
  }
  // A null entry within range is passed on and plays as the empty clip.
  return SetAnimationClip(clips[static_cast<size_t>(animIndex)], speed);
}

}  // namespace hs
