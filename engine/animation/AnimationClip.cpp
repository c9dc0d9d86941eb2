/*
 * Turns a playback time into bone poses: WrapTime maps it into the clip's range, then SampleTrack
 * evaluates one track's curves there and writes to the caller's pose. SampleTrack does not wrap by
 * itself, so a looping clip needs both calls in that order.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/math/Rotation.h"

namespace hs {
namespace {

Vector3 Evaluate(const std::array<AnimationCurve, 3>& curves, float time) {
  return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::vector<BoneTrack> tracks, float length, bool looping)
    : name_(std::move(name)), tracks_(std::move(tracks)), length_(length), looping_(looping) {
  HS_ASSERT(std::isfinite(length_) && length_ >= 0.f, "clip length must be a finite number of seconds >= 0");
  for (size_t i = 0; i < tracks_.size(); ++i)
    for (size_t j = i + 1; j < tracks_.size(); ++j)
      HS_ASSERT(tracks_[i].path != tracks_[j].path, "a clip has two tracks for one bone");
}

float AnimationClip::WrapTime(float time) const {
  // A zero length has to leave here, since fmod by zero gives NaN.
  if (!(length_ > 0.f) || !std::isfinite(time)) return 0.f;
  if (!looping_) return Clamp(time, 0.f, length_);
  const float wrapped = std::fmod(time, length_);
  // fmod keeps the sign of its first argument: -0.5 in a 2 s loop stays -0.5 and is moved up to
  // 1.5.
  return wrapped < 0.f ? wrapped + length_ : wrapped;
}

void AnimationClip::SampleTrack(int index, float time, TransformPose& pose) const {
  const BoneTrack& track = tracks_[static_cast<size_t>(index)];
  if (track.channels & kChannelPosition) pose.position = Evaluate(track.position, time);
  if (track.channels & kChannelRotation) pose.rotation = Euler(Evaluate(track.rotation, time));
  if (track.channels & kChannelScale) pose.scale = Evaluate(track.scale, time);
}

}  // namespace hs
