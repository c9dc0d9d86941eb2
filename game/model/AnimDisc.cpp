/*
 * Plays one clip at a time on an animator with two slots, numbered 0 and 1. The playing slot's
 * number lives in the animator's own parameter, not in the disc, so two discs over one animator
 * share it. A new track goes into the idle slot, and then the parameters tell the animator to
 * switch.
 */
#include "game/model/AnimDisc.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/TwoSlotClips.h"

namespace hs {

AnimDisc::AnimDisc(Animator* animator, std::vector<Clip> clips)
    : animator(animator), clips(std::move(clips)) {}

int AnimDisc::DiscPlayerNum() const {
  const Animator* a = animator.Get();
  return a ? a->GetInteger(TwoSlotClips::kAnimNum) : 0;
}

void AnimDisc::SetDiscPlayerNum(int n) {
  if (Animator* a = animator.Get()) a->SetInteger(TwoSlotClips::kAnimNum, n);
}

AnimDisc::Clip AnimDisc::NowEquiedClip() const {
  const Animator* a = animator.Get();
  if (!a || !a->controller()) return nullptr;
  // The slot number indexes the controller's clips, not the disc's tracks, whose numbering is
  // unrelated.
  const std::vector<Clip> list = a->controller()->animationClips();
  const int n = DiscPlayerNum();
  return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<size_t>(n)] : nullptr;
}

AnimDisc::Clip AnimDisc::PlayTrack(int trackNum, float speed) {
  Animator* a = animator.Get();
  // The empty check also protects the clamp below, whose upper bound would otherwise be -1. With
  // three tracks, 7 plays track 2 and -4 plays track 0.
  if (!a || clips.empty()) {
    Log::Warning("AnimDisc: ", a ? "no tracks" : "no animator", "; nothing plays");
    return nullptr;
  }
  const Clip clip = clips[static_cast<size_t>(std::clamp(trackNum, 0, static_cast<int>(clips.size()) - 1))];
  const int now = DiscPlayerNum(), next = GetNextDiscPlayerNum(now);
  // The clip must be in the idle slot before the number and trigger change. If installing fails,
  // the parameters stay as they were.
  if (!TwoSlotClips::Install(*a, now, next, clip)) return nullptr;
  SetDiscPlayerNum(next);
  a->SetTrigger(TwoSlotClips::kAnimTrigger);
  a->SetFloat(TwoSlotClips::kAnimSpeed, speed);
  return clip;
}

AnimDisc::Clip AnimDisc::PlayTrackRandom(float speed) {
  // Passes through PlayTrack to get its warning, without a draw from an empty range.
  if (clips.empty()) return PlayTrack(0, speed);
  return PlayTrack(Random::Range(0, static_cast<int>(clips.size())), speed);
}

namespace RectTransformExtensions {

AnimDisc GetAnimDisc(Animator* animator, std::vector<AnimDisc::Clip> clips) {
  return AnimDisc(animator, std::move(clips));
}

AnimDisc GetAnimDisc(Animator* animator, AnimDisc::Clip clip) {
  return AnimDisc(animator, std::vector<AnimDisc::Clip>{std::move(clip)});
}

}  // namespace RectTransformExtensions
}  // namespace hs
