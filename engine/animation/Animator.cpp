/*
 * Plays a controller's state graph on a transform hierarchy and crossfades between states. Each
 * Evaluate fires at most one transition, advances the clocks, samples the current clip, mixes in
 * the state being left or a frozen pose, and writes only the channels that are animated. Poses are
 * arrays indexed like bindings_, which supplies each bone's transform and rest pose, so binding
 * has to come before sampling.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace hs {

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  // Compared before the old controller is replaced. Another controller over the same graph keeps
  // state, time, parameters and any running blend; only the clips differ, and Bind picks those up
  // at the next Evaluate.
  const bool sameGraph = controller && controller_ && &controller->graph() == &controller_->graph();
  controller_ = std::move(controller);
  if (sameGraph) return;
  parameters_.Reset(controller_ ? &controller_->graph() : nullptr);
  current_ = {};
  leaving_ = {};
  blending_ = false;
  fromFrozen_ = false;
  if (controller_) current_.state = controller_->graph().defaultState();
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Warning("animator on '", name(), "': speed ", speed, " ignored");
    return;
  }
  speed_ = speed;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return controller_ ? controller_->graph().states()[static_cast<size_t>(current_.state)].name : none;
}

const AnimationClip* Animator::currentClip() const {
  return controller_ ? controller_->StateClip(current_.state).get() : nullptr;
}

void Animator::Evaluate(float dt) {
  if (!controller_) return;
  bindings_.Refresh(*transform());
  // Fires before the clocks advance, so a new state already moves by dt and is seen in this same
  // call.
  FireTransition();
  Advance(dt);
  // Both states are bound before either is sampled: binding can add bones, and Sample sizes its
  // pose by the current count.
  Bind(current_);
  if (blending_ && !fromFrozen_) Bind(leaving_);

  Sample(current_, to_);
  float weight = 1.f;
  if (blending_) {
    if (!fromFrozen_) Sample(leaving_, from_);
    const Pose& from = fromFrozen_ ? frozen_ : from_;
    // A zero duration counts as finished, so the new state applies in full at once.
    weight = blendDuration_ > 0.f ? std::min(1.f, blendElapsed_ / blendDuration_) : 1.f;
    for (size_t i = 0; i < to_.bones.size(); ++i) {
      // Bones bound after the pose was frozen are at rest in it.
      const TransformPose& a = i < from.bones.size() ? from.bones[i] : bindings_.rest(i);
      const uint8_t aChannels = i < from.channels.size() ? from.channels[i] : uint8_t{kChannelNone};
      // Skips bones that neither side animates. When only one side does, a sampled pose supplies
      // the rest value for the other, so the bone eases to or from rest.
      if (!(aChannels | to_.channels[i])) continue;
      TransformPose& b = to_.bones[i];
      b.position = Lerp(a.position, b.position, weight);
      b.rotation = Nlerp(a.rotation, b.rotation, weight);
      b.scale = Lerp(a.scale, b.scale, weight);
      to_.channels[i] |= aChannels;
    }
  }
  Write(to_);
  // Ends the blend only after Write, so the frame at full weight still covers the channels of the
  // old state and brings bones that only it moved to rest.
  if (blending_ && weight >= 1.f) {
    blending_ = false;
    fromFrozen_ = false;
    leaving_ = {};
  }
}

void Animator::FireTransition() {
  const auto& state = controller_->graph().states()[static_cast<size_t>(current_.state)];
  // List order is priority: the first transition whose conditions all hold wins, and an empty
  // condition list holds too.
  for (const AnimatorController::Transition& transition : state.transitions) {
    const bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                   [this](const auto& c) { return parameters_.Holds(c); });
    if (!holds) continue;
    parameters_.ConsumeTriggers(transition);
    StartCrossfade(transition.destination, transition.duration);
    return;
  }
}

void Animator::StartCrossfade(int destination, float duration) {
  if (blending_) {
    // A blend interrupted by another transition is replaced by a snapshot of the bones as they
    // stand, so the new fade starts without a jump and at most two poses are ever mixed.
    TakeCurrentPose(frozen_);
    fromFrozen_ = true;
    leaving_ = {};
  } else {
    leaving_ = std::move(current_);
    fromFrozen_ = false;
  }
  // The null clip makes Bind resolve the tracks afresh, even when a state fades into itself.
  current_ = Playing{destination, 0.f, nullptr, {}};
  blending_ = true;
  blendElapsed_ = 0.f;
  blendDuration_ = duration;
}

float Animator::StateSpeed(int state) const {
  const auto& s = controller_->graph().states()[static_cast<size_t>(state)];
  // A negative index means no speed parameter; otherwise the two multiply, so speed 2 with a
  // parameter of 0.5 plays at 1.
  return s.speedParameter >= 0 ? s.speed * parameters_.FloatAt(s.speedParameter) : s.speed;
}

void Animator::Advance(float dt) {
  auto play = [this, dt](Playing& playing) {
    const float step = dt * speed_ * StateSpeed(playing.state);
    if (std::isfinite(step)) playing.time += step;  // a NaN speed parameter holds instead of poisoning time
  };
  play(current_);
  if (blending_ && !fromFrozen_) play(leaving_);
  // The fade ignores state speeds and runs forward even in reverse playback: at speed -2 a dt of
  // 0.1 adds 0.2. At speed 0 it stands still.
  if (blending_) blendElapsed_ += dt * std::abs(speed_);
}

void Animator::Bind(Playing& playing) {
  const std::shared_ptr<const AnimationClip>& clip = controller_->StateClip(playing.state);
  // Comparing pointers makes the usual call cheap and still notices a clip exchanged by
  // SetController. trackBones runs parallel to the clip's tracks, and Sample depends on that.
  if (clip == playing.clip) return;
  playing.clip = clip;
  playing.trackBones.clear();
  if (!clip) return;
  for (const BoneTrack& track : clip->tracks())
    playing.trackBones.push_back(bindings_.Bind(*transform(), track.path));
}

void Animator::Sample(const Playing& playing, Pose& pose) const {
  const size_t count = bindings_.size();
  pose.bones.resize(count);
  pose.channels.assign(count, kChannelNone);
  // Every bone starts at rest, because SampleTrack leaves channels without curves untouched; the
  // channel bits tell animated values from this filler.
  for (size_t i = 0; i < count; ++i) pose.bones[i] = bindings_.rest(i);
  if (!playing.clip) return;
  const float time = playing.clip->WrapTime(playing.time);
  const auto& tracks = playing.clip->tracks();
  for (size_t k = 0; k < tracks.size(); ++k) {
    const auto bone = static_cast<size_t>(playing.trackBones[k]);
    playing.clip->SampleTrack(static_cast<int>(k), time, pose.bones[bone]);
    pose.channels[bone] |= tracks[k].channels;
  }
}

void Animator::TakeCurrentPose(Pose& pose) const {
  const size_t count = bindings_.size();
  pose.bones.resize(count);
  // The last written channels are kept so that the fade still covers those bones; bones bound
  // since then get none.
  pose.channels = written_;
  pose.channels.resize(count, kChannelNone);
  for (size_t i = 0; i < count; ++i) {
    const Transform* bone = bindings_.bone(i);
    pose.bones[i] = bone ? TransformPose{bone->localPosition(), bone->localRotation(), bone->localScale()}
                         : bindings_.rest(i);
  }
}

void Animator::Write(const Pose& pose) {
  written_ = pose.channels;
  for (size_t i = 0; i < pose.bones.size(); ++i) {
    const uint8_t channels = pose.channels[i];
    if (!channels) continue;
    Transform* bone = bindings_.bone(i);
    // A binding without a transform is skipped, while its channels remain recorded in written_.
    if (!bone) continue;
    const TransformPose& p = pose.bones[i];
    if (channels & kChannelPosition) bone->SetLocalPosition(p.position);
    if (channels & kChannelRotation) bone->SetLocalRotation(p.rotation);
    if (channels & kChannelScale) bone->SetLocalScale(p.scale);
  }
}

void Animator::OnEnable() { scene()->System<AnimatorSystem>().Register(this); }

void Animator::OnDisable() {
  // FindSystem can return null, in which case there is nothing to unregister from.
  if (AnimatorSystem* system = scene()->FindSystem<AnimatorSystem>()) system->Unregister(this);
}

}  // namespace hs
