#pragma once
// A named, keyframed motion of a small hierarchy: transform tracks on bones, a length and a loop
// flag. Clips are shared content data (held as shared_ptr<const AnimationClip>) and never change
// once built; ClipBuilder.h is the way to author one in code.
//
//   std::shared_ptr<const AnimationClip> idle = ClipBuilder("Idle").Looping()
//       .Rotation("Root/Arm", {{0.f, {10, 0, 0}}, {1.f, {14, 0, 0}}, {2.f, {10, 0, 0}}})
//       .Build();
//   TransformPose pose;
//   idle->SampleTrack(0, idle->WrapTime(2.5f), pose);   // Arm at 0.5 s into its loop
//
// A track addresses its bone by a path of child names from the animated root ("Root/Arm/Hand";
// the empty path is the root itself) and animates any of three channels, each an AnimationCurve
// per axis: local position, local rotation and local scale. Rotation is kept as Euler curves in
// degrees with the engine's order (z, then x, then y): that is how content authors think about a
// swing, a key may turn past 180 degrees from its neighbour (quaternion keys cannot say which way
// round), and Hermite tangents stay meaningful per axis. Blends between poses are done on
// quaternions (shortest path), so only motion inside one clip follows the Euler curves.
//
// An empty clip (no tracks) is valid and animates nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/MathTypes.h"

namespace hs {

// Local pose of one bone.
struct TransformPose {
  Vector3 position{0.f};
  Quaternion rotation = kIdentityRotation;
  Vector3 scale{1.f};
};

// Which parts of a pose a track or a blend writes.
enum TransformChannel : uint8_t {
  kChannelNone = 0,
  kChannelPosition = 1 << 0,
  kChannelRotation = 1 << 1,
  kChannelScale = 1 << 2,
};

struct BoneTrack {
  std::string path;
  uint8_t channels = kChannelNone;  // TransformChannel bits: the curves below that are used
  std::array<AnimationCurve, 3> position;
  std::array<AnimationCurve, 3> rotation;  // Euler degrees about x, y, z
  std::array<AnimationCurve, 3> scale;
};

class AnimationClip {
 public:
  // `length` in seconds, at least 0. Tracks with the same path are a content error (asserted).
  AnimationClip(std::string name, std::vector<BoneTrack> tracks, float length, bool looping);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return looping_; }
  bool empty() const { return tracks_.empty(); }
  const std::vector<BoneTrack>& tracks() const { return tracks_; }

  // Playback time to clip time: a looping clip wraps into [0, length) (negative times too), any
  // other clip clamps to [0, length].
  float WrapTime(float time) const;

  // Writes the channels track `index` animates, at clip time `time`; leaves the others alone.
  void SampleTrack(int index, float time, TransformPose& pose) const;

 private:
  std::string name_;
  std::vector<BoneTrack> tracks_;
  float length_;
  bool looping_;
};

}  // namespace hs
