#pragma once
// The rig's clip player: plays any clip through the two-slot controller (TwoSlotClips.h) without a
// state per clip. Every call puts the new clip into the slot that is not playing and crossfades
// into it, so the slots alternate with each clip; which one plays is kept only in "AnimNum".
//
//   rig->simpleAnimator->SetAnimationClip(stabClip, 1.f);
//   rig->simpleAnimator->SetAnimationClip(nullptr, 1.f);   // an empty clip: the bones settle to rest

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace hs {

class Animator;

class SimpleAnimator final : public ComponentT<SimpleAnimator> {
 public:
  std::shared_ptr<const AnimationClip> nowClip;  // the clip last handed over

  Animator* ThisAnimator() const;  // the animator on this object
  int NowAnimNum() const;          // "AnimNum"
  int NextAnimNum() const;         // the other slot

  // Plays `clip` (an empty clip for none) at `speed` and returns what was played.
  std::shared_ptr<const AnimationClip> SetAnimationClip(std::shared_ptr<const AnimationClip> clip,
                                                        float speed);
  std::shared_ptr<const AnimationClip> SetAnimationClipByIndex(
      const std::vector<std::shared_ptr<const AnimationClip>>& clips, int animIndex, float speed);
};

}  // namespace hs
