#pragma once
// The sword-holding rig's bones, its five clips and its two-slot animator controller.
//
// Bones, by path from the object that carries the Animator:
//   Root                      main bone; the wielding steps turn it towards the swipe (no clip touches it)
//   Root/Arm                  shoulder pivot, to the right of the body; clips move and turn it
//   Root/Arm/Hand             wrist at the end of the forearm; clips turn it
//   Root/Arm/Hand/EquipPoint  the blade's parent; the rig's look poses move it (no clip touches it)
// Every clip keys the same channels (Arm position and rotation, Hand rotation), so a crossfade
// between any two of them never falls back to the rest pose halfway. Each clip starts where the
// one before it in a wielding ends (idle -> swing forward -> stab or slash -> settle -> idle).
//
// The controller follows the two-slot contract of the rig's clip player: states
// "SimpleAnimator_MasterAnim_0" and "_1" (in that order, each playing an empty clip of the same
// name until overridden), an integer "AnimNum" choosing the slot, a trigger "AnimTrigger" starting
// a 0.15 s crossfade into it, and a float "AnimSpeed" (default 1) scaling both slots' speed.

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"

namespace hs::content {

inline constexpr const char* kSwordRigMainBone = "Root";
inline constexpr const char* kSwordRigArm = "Root/Arm";
inline constexpr const char* kSwordRigHand = "Root/Arm/Hand";
inline constexpr const char* kSwordRigEquipPoint = "Root/Arm/Hand/EquipPoint";
inline constexpr float kSwordRigCrossfade = 0.15f;

struct SwordRigClips {
  std::shared_ptr<const AnimationClip> idle;          // "SwordIdle", 2 s loop
  std::shared_ptr<const AnimationClip> swingForward;  // "SwordSwingForward", 0.35 s
  std::shared_ptr<const AnimationClip> stab;          // "SwordStab", 0.3 s
  std::shared_ptr<const AnimationClip> slash;         // "SwordSlash", 0.4 s
  std::shared_ptr<const AnimationClip> settle;        // "SwordSettle", 0.6 s
};

// Built once; shared by every rig.
const SwordRigClips& SwordRigClipSet();
const std::shared_ptr<const AnimatorController>& SwordRigController();

// The bones above in their rest pose (the idle clip's first pose) under `parent`; returns Root.
Transform* BuildSwordRigBones(Transform* parent);

}  // namespace hs::content
