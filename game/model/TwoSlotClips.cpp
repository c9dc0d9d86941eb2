#include "game/model/TwoSlotClips.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Log.h"

namespace hs::TwoSlotClips {
namespace {

// The state whose own clip carries the slot's name: the contract names clips, not states.
int SlotState(const AnimatorController& graph, int slot) {
  const std::string name = SlotClipName(slot);
  const auto& states = graph.states();
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].motion && states[i].motion->name() == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string SlotClipName(int slot) { return "SimpleAnimator_MasterAnim_" + std::to_string(slot); }

bool Install(Animator& animator, int now, int next, std::shared_ptr<const AnimationClip> clip) {
  const std::shared_ptr<const RuntimeAnimatorController>& current = animator.controller();
  if (!current) {
    Log::Warning("two-slot clips: the animator has no controller; nothing plays");
    return false;
  }
  // The playing slot's own clip, read from its state: the distinct-clip list shrinks when both
  // slots hold the same clip, so an index into it could run past its end.
  const int nowState = SlotState(current->graph(), now);
  std::shared_ptr<const AnimationClip> playing = nowState >= 0 ? current->StateClip(nowState) : nullptr;
  auto swap = std::make_shared<AnimatorOverrideController>(current);
  if (playing) swap->SetOverride(SlotClipName(now), std::move(playing));
  swap->SetOverride(SlotClipName(next), std::move(clip));
  animator.SetController(std::move(swap));
  return true;
}

}  // namespace hs::TwoSlotClips
