#pragma once
// The two-slot contract between the rig's clip players and their animator controller: two states
// whose clips are named "SimpleAnimator_MasterAnim_0" and "_1" (slot 0 and slot 1), an integer
// "AnimNum" choosing the slot to play, a trigger "AnimTrigger" starting the crossfade into it and a
// float "AnimSpeed" scaling playback. A new clip always goes into the slot that is not playing,
// so the animator blends from whatever plays into it.
//
//   TwoSlotClips::Install(*animator, now, TwoSlotClips::Other(now), stabClip);
//   animator->SetInteger(TwoSlotClips::kAnimNum, TwoSlotClips::Other(now));
//   animator->SetTrigger(TwoSlotClips::kAnimTrigger);

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace hs {

class Animator;

namespace TwoSlotClips {

inline constexpr const char* kAnimNum = "AnimNum";
inline constexpr const char* kAnimTrigger = "AnimTrigger";
inline constexpr const char* kAnimSpeed = "AnimSpeed";

std::string SlotClipName(int slot);
inline int Other(int slot) { return slot == 0 ? 1 : 0; }

// Installs an override of the animator's controller in which slot `now` keeps the clip it plays
// and slot `next` plays `clip`. False, with a warning, when the animator has no controller.
bool Install(Animator& animator, int now, int next, std::shared_ptr<const AnimationClip> clip);

}  // namespace TwoSlotClips
}  // namespace hs
