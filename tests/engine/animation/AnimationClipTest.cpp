/*
 * Checks how clips made with ClipBuilder store keys and play them back into a pose. Cases for
 * interpolation, clamping and looping share one ramp and go through WrapTime and then SampleTrack;
 * the other tests sample at times already inside the clip. Each clip sampled here animates a
 * single bone, so its track is index 0. The builder's own checks are tested through process death,
 * because bad keys abort instead of returning an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/ClipBuilder.h"
#include "engine/math/Rotation.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using hs::testing::ExpectSameRotation;
using hs::testing::ExpectVec;

// One bone moving along x through three keys; the shape decides what happens between them.
std::shared_ptr<const AnimationClip> Ramp(KeyShape shape, bool looping = false) {
  // The segments rise by 2 and then by 4, so a wrong segment or a wrong neighbour slope gives a
  // different x.
  return ClipBuilder("Ramp")
      .Looping(looping)
      .Position("Arm", {{0.f, {0, 0, 0}}, {1.f, {2, 0, 0}}, {2.f, {6, 0, 0}}}, shape)
      .Build();
}

struct SampleCase {
  std::string name;
  KeyShape shape;
  bool looping;
  float time;  // playback time, before wrapping
  float x;
};

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, PositionAtTime) {
  const SampleCase& c = GetParam();
  const auto clip = Ramp(c.shape, c.looping);
  TransformPose pose;
  // Time is wrapped first because wrapping is where clamping and looping happen: 3.5 on the
  // looping 2 s ramp becomes 1.5, halfway from 2 to 6, which is x = 4.
  clip->SampleTrack(0, clip->WrapTime(c.time), pose);
  ExpectVec(pose.position, {c.x, 0, 0}, 1e-4f);
}

// The eased values come from a cubic. Flat at a quarter gives 2 * (3 * 0.0625 - 2 * 0.015625) =
// 0.3125. Smooth at 0.5 starts from the midpoint 1 and loses 3 / 8 to the inner key's slope,
// giving 0.625.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClipSampling,
    ::testing::Values(SampleCase{"FirstKey", KeyShape::Smooth, false, 0.f, 0.f},
                      SampleCase{"InnerKey", KeyShape::Smooth, false, 1.f, 2.f},
                      SampleCase{"LastKey", KeyShape::Smooth, false, 2.f, 6.f},
                      SampleCase{"LinearBetween", KeyShape::Linear, false, 1.5f, 4.f},
                      SampleCase{"LinearFirstSegment", KeyShape::Linear, false, 0.25f, 0.5f},
                      // Flat keys ease: halfway between two keys is halfway in value, a quarter is less.
                      SampleCase{"FlatHalfway", KeyShape::Flat, false, 0.5f, 1.f},
                      SampleCase{"FlatQuarter", KeyShape::Flat, false, 0.25f, 0.3125f},
                      // Smooth: slope 3 at the inner key (from its neighbours), flat at the start.
                      SampleCase{"SmoothBetween", KeyShape::Smooth, false, 0.5f, 0.625f},
                      SampleCase{"ClampAfterEnd", KeyShape::Linear, false, 5.f, 6.f},
                      SampleCase{"ClampBeforeStart", KeyShape::Linear, false, -1.f, 0.f},
                      SampleCase{"LoopWraps", KeyShape::Linear, true, 3.5f, 4.f},
                      SampleCase{"LoopAtLengthIsStart", KeyShape::Linear, true, 2.f, 0.f},
                      SampleCase{"LoopNegativeWrapsBack", KeyShape::Linear, true, -0.5f, 4.f}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

TEST(AnimationClip, RotationKeysAreEulerDegreesInTheEngineOrder) {
  const auto clip =
      ClipBuilder("Turn").Rotation("", {{0.f, {0, 0, 0}}, {1.f, {-60, 90, 30}}}, KeyShape::Linear).Build();
  TransformPose pose;
  clip->SampleTrack(0, 1.f, pose);
  ExpectSameRotation(pose.rotation, Euler(-60, 90, 30));
  // Halfway along each axis curve, not a quaternion blend of the ends.
  clip->SampleTrack(0, 0.5f, pose);
  ExpectSameRotation(pose.rotation, Euler(-30, 45, 15));
}

TEST(AnimationClip, ATrackWritesOnlyItsChannels) {
  const auto clip = ClipBuilder("Grow").Scale("Hand", {{0.f, {1, 1, 1}}, {1.f, {2, 2, 2}}}).Build();
  // Position and rotation start away from their neutral values, so a track that reset channels it
  // has no keys for would be caught.
  TransformPose pose{{5, 6, 7}, Euler(10, 0, 0), {1, 1, 1}};
  clip->SampleTrack(0, 1.f, pose);
  ExpectVec(pose.position, {5, 6, 7});
  ExpectSameRotation(pose.rotation, Euler(10, 0, 0));
  ExpectVec(pose.scale, {2, 2, 2});
  EXPECT_EQ(clip->tracks()[0].channels, kChannelScale);
}

TEST(AnimationClip, LengthAndTracksFromTheBuilder) {
  const auto merged = ClipBuilder("Two")
                          .Position("Arm", {{0.f, {}}, {0.5f, {1, 0, 0}}})
                          .Rotation("Arm", {{0.f, {}}, {1.25f, {0, 30, 0}}})
                          .Build();
  ASSERT_EQ(merged->tracks().size(), 1u);  // one track per bone, channels merged
  EXPECT_EQ(merged->tracks()[0].channels, kChannelPosition | kChannelRotation);
  // The clip lasts until the latest key of any channel: 0.5 for position, 1.25 for rotation, so
  // 1.25.
  EXPECT_FLOAT_EQ(merged->length(), 1.25f);
  EXPECT_FALSE(merged->isLooping());

  // An explicit Length outlasts the keys, which lets a single key at 0 be held for 3 s.
  EXPECT_FLOAT_EQ(ClipBuilder("Held").Length(3.f).Position("Arm", {{0.f, {}}}).Build()->length(), 3.f);

  const auto empty = ClipBuilder::Empty("Nothing");
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(empty->name(), "Nothing");
  // A clip of zero length has only time 0 to offer, so 4 must come back as 0 and not as NaN from a
  // division by the length.
  EXPECT_FLOAT_EQ(empty->WrapTime(4.f), 0.f);
}

TEST(ClipBuilderDeath, RefusesKeysOutOfOrderOrRepeated) {
  // Build is not called in these statements: Position itself must abort. The second argument is
  // matched against what the dying process prints.
  EXPECT_DEATH(ClipBuilder("Bad").Position("Arm", {{1.f, {}}, {0.5f, {}}}), "ascending");
  EXPECT_DEATH(ClipBuilder("Bad").Position("Arm", {{0.5f, {}}, {0.5f, {}}}), "ascending");
  EXPECT_DEATH(ClipBuilder("Bad").Position("Arm", {}), "at least one key");
  // A bone takes one set of keys per channel. Position and Rotation on the same bone merge, but a
  // second Position is refused.
  EXPECT_DEATH(ClipBuilder("Bad").Position("Arm", {{0.f, {}}}).Position("Arm", {{0.f, {}}}), "twice");
}

}  // namespace
}  // namespace hs
