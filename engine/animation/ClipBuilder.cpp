/*
 * Turns lists of vector keys into one tangent curve per axis and gathers them as bone tracks for
 * an immutable clip. The three channel setters meet in SetChannel, which checks the keys, finds or
 * adds the bone's track, fills its curves and notes the latest key time. Build reads that gathered
 * state without changing it, so the builder can be extended and built again.
 */
#include "engine/animation/ClipBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace hs {
namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckKeys(const std::vector<VectorKey>& keys) {
  HS_ASSERT(!keys.empty(), "a clip channel needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    HS_ASSERT(std::isfinite(keys[i].time) && keys[i].time >= 0.f, "clip key times must be finite and >= 0");
    HS_ASSERT(IsFinite(keys[i].value), "clip key values must be finite");
    // Strictly rising times also keep the divisor in Slope above zero.
    HS_ASSERT(i == 0 || keys[i].time > keys[i - 1].time, "clip keys must be in ascending time, one per time");
  }
}

float Slope(const VectorKey& a, const VectorKey& b, int axis) {
  return (b.value[axis] - a.value[axis]) / (b.time - a.time);
}

// Needs keys that passed CheckKeys: with none, the last index below would wrap round. Flat leaves
// both tangents at Keyframe's defaults.
AnimationCurve CurveForAxis(const std::vector<VectorKey>& keys, int axis, KeyShape shape) {
  std::vector<Keyframe> frames(keys.size());
  const size_t last = keys.size() - 1;
  for (size_t i = 0; i < keys.size(); ++i) {
    Keyframe& f = frames[i];
    f.time = keys[i].time;
    f.value = keys[i].value[axis];
    switch (shape) {
      case KeyShape::Flat: break;
      case KeyShape::Linear:
        // A key between two segments gets a different slope on each side. With x of 0, -70, -55 at
        // 0, 0.15, 0.4 s, the middle key has about -467 coming in and 60 going out.
        f.inTangent = i > 0 ? Slope(keys[i - 1], keys[i], axis) : 0.f;
        f.outTangent = i < last ? Slope(keys[i], keys[i + 1], axis) : 0.f;
        break;
      case KeyShape::Smooth:
        // The slope runs from the previous key to the next and skips this key's own value: for the
        // same three keys it is -55 / 0.4 = -137.5 on both sides.
        if (i > 0 && i < last) f.inTangent = f.outTangent = Slope(keys[i - 1], keys[i + 1], axis);
        break;
    }
  }
  return AnimationCurve(std::move(frames));
}

}  // namespace

ClipBuilder& ClipBuilder::Looping(bool looping) {
  looping_ = looping;
  return *this;
}

ClipBuilder& ClipBuilder::Length(float seconds) {
  HS_ASSERT(std::isfinite(seconds) && seconds >= 0.f, "clip length must be finite and >= 0");
  length_ = seconds;
  return *this;
}

ClipBuilder& ClipBuilder::Position(std::string_view path, const std::vector<VectorKey>& keys,
                                   KeyShape shape) {
  SetChannel(path, kChannelPosition, keys, shape);
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(std::string_view path, const std::vector<VectorKey>& keys,
                                   KeyShape shape) {
  SetChannel(path, kChannelRotation, keys, shape);
  return *this;
}

ClipBuilder& ClipBuilder::Scale(std::string_view path, const std::vector<VectorKey>& keys, KeyShape shape) {
  SetChannel(path, kChannelScale, keys, shape);
  return *this;
}

std::shared_ptr<const AnimationClip> ClipBuilder::Build() const {
  // Length refuses negatives, so a negative length_ can only mean that it was not called, and
  // Length(0) still gives a clip of length zero.
  return std::make_shared<const AnimationClip>(name_, tracks_, length_ < 0.f ? lastKeyTime_ : length_,
                                               looping_);
}

std::shared_ptr<const AnimationClip> ClipBuilder::Empty(std::string name) {
  return std::make_shared<const AnimationClip>(std::move(name), std::vector<BoneTrack>{}, 0.f, false);
}

// The reference points into tracks_, and adding another track may move the elements, so use it
// before the next call.
BoneTrack& ClipBuilder::TrackFor(std::string_view path) {
  for (BoneTrack& track : tracks_)
    if (track.path == path) return track;
  BoneTrack& track = tracks_.emplace_back();
  track.path = path;
  return track;
}

void ClipBuilder::SetChannel(std::string_view path, TransformChannel channel,
                             const std::vector<VectorKey>& keys, KeyShape shape) {
  CheckKeys(keys);
  BoneTrack& track = TrackFor(path);
  // The channel's bit is set only after its curves are filled, so a bit found here means an
  // earlier call keyed the same channel of this path.
  HS_ASSERT(!(track.channels & channel), "a clip channel is keyed twice for one bone");
  std::array<AnimationCurve, 3>& curves = channel == kChannelPosition   ? track.position
                                          : channel == kChannelRotation ? track.rotation
                                                                        : track.scale;
  for (int axis = 0; axis < 3; ++axis) curves[static_cast<size_t>(axis)] = CurveForAxis(keys, axis, shape);
  track.channels |= channel;
  // CheckKeys has proved the order, so the back key is this channel's latest. Channels ending at
  // 0.4 s and 0.25 s leave 0.4, whichever was added first.
  lastKeyTime_ = std::max(lastKeyTime_, keys.back().time);
}

}  // namespace hs
