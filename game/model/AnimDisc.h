#pragma once
// A free-standing two-slot clip player over any animator that follows the two-slot contract
// (TwoSlotClips.h): a list of tracks, one of which plays at a time, crossfading on every change.
//
//   AnimDisc disc = RectTransformExtensions::GetAnimDisc(animator, {waveClip, bowClip});
//   disc.PlayTrack(1, 1.f);        // bow; track numbers outside the list play its first or last
//   disc.PlayTrackRandom(1.f);

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace hs {

class Animator;

class AnimDisc {
 public:
  using Clip = std::shared_ptr<const AnimationClip>;

  AnimDisc(Animator* animator, std::vector<Clip> clips);

  Ref<Animator> animator;
  std::vector<Clip> clips;  // the tracks

  int DiscPlayerNum() const;  // "AnimNum"
  void SetDiscPlayerNum(int n);
  // The clip of the playing slot, as the animator's current controller plays it; null when none.
  Clip NowEquiedClip() const;

  // Plays track `trackNum`, clamped into the list, at `speed`; null for an empty list.
  Clip PlayTrack(int trackNum, float speed);
  Clip PlayTrackRandom(float speed);
  static int GetNextDiscPlayerNum(int now) { return now == 0 ? 1 : 0; }
};

namespace RectTransformExtensions {
AnimDisc GetAnimDisc(Animator* animator, std::vector<AnimDisc::Clip> clips);
AnimDisc GetAnimDisc(Animator* animator, AnimDisc::Clip clip);
}  // namespace RectTransformExtensions

}  // namespace hs
