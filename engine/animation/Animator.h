#pragma once
// Plays a controller's state machine on the Transforms under its object.
//
//   auto* animator = rig->AddComponent<Animator>();
//   animator->SetController(swordRigController);
//   animator->SetInteger("AnimNum", 1);
//   animator->SetTrigger("AnimTrigger");      // the next evaluation crossfades into slot 1
//
// Evaluation: every frame after Update and the frame's routine waits, before LateUpdate (the
// scene's Animate phase, through AnimatorSystem), each enabled animator on an active object
//   1. fires the first transition of its current state whose conditions hold, consuming the
//      triggers it tests (at most one transition per evaluation);
//   2. advances the playing states by dt x speed() x the state's speed (and its speed parameter)
//      and the crossfade by dt x |speed()|;
//   3. samples the clips and writes the animated channels of the bones' local poses.
// Bones are found by each track's path from this object and held by Ref (BoneBindings.h), found
// again after the hierarchy changes; a destroyed or missing bone is skipped.
//
// During a crossfade of d seconds the pose is the blend from the state being left (still playing)
// to the new one, by elapsed / d; position and scale mix linearly, rotation by normalised
// interpolation. A channel only one side animates blends against the bone's rest pose, so a state
// whose clip leaves a bone alone lets it settle back to rest, then stops writing it. A transition
// that fires during a crossfade starts a new one from the pose the bones show at that moment.
//
// Installing a controller that plays another state machine restarts at its default state with
// its parameter defaults. Installing one that plays the same state machine (an override
// controller over it) keeps the states, their times, the crossfade and the parameters; a state
// whose clip changed plays the new clip from its current time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/BoneBindings.h"
#include "engine/core/Component.h"

namespace hs {

class Animator final : public ComponentT<Animator> {
 public:
  const std::shared_ptr<const RuntimeAnimatorController>& controller() const { return controller_; }
  void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);

  // Multiplies every state's speed; 0 holds the pose, crossfades included.
  void SetSpeed(float speed);

  void SetFloat(std::string_view name, float value) { parameters_.SetFloat(name, value); }
  void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
  void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
  void SetTrigger(std::string_view name) { parameters_.SetTrigger(name, true); }
  void ResetTrigger(std::string_view name) { parameters_.SetTrigger(name, false); }
  float GetFloat(std::string_view name) const { return parameters_.GetFloat(name); }
  int GetInteger(std::string_view name) const { return parameters_.GetInteger(name); }
  bool GetBool(std::string_view name) const { return parameters_.GetBool(name); }

  // The state played, or being crossfaded into; empty without a controller.
  const std::string& currentStateName() const;
  // Seconds the current state has played, speeds applied (unwrapped: a loop keeps counting).
  float currentStateTime() const { return current_.time; }
  bool IsInTransition() const { return blending_; }
  // The clip the current state plays, overrides applied; null when none.
  const AnimationClip* currentClip() const;

  // One evaluation as described above; AnimatorSystem calls it each frame.
  void Evaluate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& visitor) override { bindings_.VisitRefs(visitor); }

 private:
  struct Playing {
    int state = -1;
    float time = 0.f;
    std::shared_ptr<const AnimationClip> clip;  // the clip trackBones was built for
    std::vector<int> trackBones;                // per track of `clip`: its BoneBindings entry
  };
  // A pose for every binding and the channels that were set in it.
  struct Pose {
    std::vector<TransformPose> bones;
    std::vector<uint8_t> channels;
  };

  void FireTransition();
  void StartCrossfade(int destination, float duration);
  void Advance(float dt);
  float StateSpeed(int state) const;
  void Bind(Playing& playing);
  void Sample(const Playing& playing, Pose& pose) const;
  void TakeCurrentPose(Pose& pose) const;
  void Write(const Pose& pose);

  std::shared_ptr<const RuntimeAnimatorController> controller_;
  AnimatorParameters parameters_;
  BoneBindings bindings_;
  float speed_ = 1.f;

  Playing current_;
  Playing leaving_;  // the state crossfaded from, unless the crossfade starts from `frozen_`
  bool blending_ = false;
  bool fromFrozen_ = false;
  float blendElapsed_ = 0.f;
  float blendDuration_ = 0.f;

  Pose from_, to_, frozen_;
  std::vector<uint8_t> written_;  // channels written by the last evaluation, per binding
};

}  // namespace hs
