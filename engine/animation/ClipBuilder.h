#pragma once
// Authoring clips in code: keys per channel and bone, tangents worked out from the key shape.
//
//   auto swing = ClipBuilder("Swing")
//       .Rotation("Root/Arm", {{0.f, {0, 0, 0}}, {0.15f, {-70, 0, 0}}, {0.4f, {-55, 0, 0}}})
//       .Position("Root/Arm/Hand", {{0.f, {0, 0, 0.3f}}, {0.4f, {0, 0, 0.5f}}}, KeyShape::Linear)
//       .Build();
//
// Keys are given in ascending time, at most one per time, all finite and at times >= 0; a
// channel needs at least one key. Breaking these is a content error and stops the program with
// a message, so a mistyped clip never ships as one that silently moves nothing. The clip's
// length is the last key's time unless Length sets it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace hs {

struct VectorKey {
  float time = 0.f;
  Vector3 value{0.f};
};

enum class KeyShape {
  Smooth,  // passes through the keys with slopes from their neighbours; flat at the ends
  Linear,  // straight segments between keys
  Flat,    // eases in and out of every key
};

class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name) : name_(std::move(name)) {}

  ClipBuilder& Looping(bool looping = true);
  ClipBuilder& Length(float seconds);

  ClipBuilder& Position(std::string_view path, const std::vector<VectorKey>& keys,
                        KeyShape shape = KeyShape::Smooth);
  // Euler degrees, the engine's order (z, then x, then y).
  ClipBuilder& Rotation(std::string_view path, const std::vector<VectorKey>& keys,
                        KeyShape shape = KeyShape::Smooth);
  ClipBuilder& Scale(std::string_view path, const std::vector<VectorKey>& keys,
                     KeyShape shape = KeyShape::Smooth);

  std::shared_ptr<const AnimationClip> Build() const;

  // A clip with no tracks: playing it animates nothing.
  static std::shared_ptr<const AnimationClip> Empty(std::string name);

 private:
  BoneTrack& TrackFor(std::string_view path);
  void SetChannel(std::string_view path, TransformChannel channel, const std::vector<VectorKey>& keys,
                  KeyShape shape);

  std::string name_;
  std::vector<BoneTrack> tracks_;
  float length_ = -1.f;  // negative: the last key's time
  float lastKeyTime_ = 0.f;
  bool looping_ = false;
};

}  // namespace hs
