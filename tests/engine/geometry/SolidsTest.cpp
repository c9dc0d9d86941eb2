// Extrusion, lathe and mesh merging: closed solids with their fronts outward and the volume the
// shape should hold.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Extrude.h"
#include "engine/geometry/Lathe.h"
#include "engine/geometry/MeshMerge.h"
#include "tests/support/MeshChecks.h"

namespace hs::geometry {
namespace {

using testing::ClosedFault;
using testing::NormalsAgainstFronts;
using testing::SignedVolume;

const Polygon2 kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 4, concave

TEST(Extrude, PrismsAreClosedAndHoldAreaTimesHeight) {
  for (const Polygon2& outline : {kL, Reversed(kL)}) {
    ExtrudeOptions o;
    o.bottom = -0.25f;
    o.top = 0.5f;
    Result<std::shared_ptr<Mesh>> m = Extrude(outline, o, "L");
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(ClosedFault(**m), "");
    EXPECT_EQ(NormalsAgainstFronts(**m), 0);
    EXPECT_NEAR(SignedVolume(**m), 4.0 * 0.75, 1e-5);
  }
}

TEST(Extrude, BevelsAndRecessesStayClosed) {
  const Polygon2 bar = {{0, 0}, {6, 0}, {6, 2}, {0, 2}};
  // A bevel band is a prismatoid: h / 6 x (bottom + top + 4 x middle section), here 6 x 2 up to 5 x 1.
  const auto band = [](double h) { return h / 6.0 * (12.0 + 5.0 + 4.0 * 5.5 * 1.5); };
  const struct {
    const char* name;
    float bevelWidth, bevelHeight;
    std::vector<Polygon2> recesses;
    double volume;
  } cases[] = {
      {"bevel", 0.5f, 0.25f, {}, 0.5 * 12.0 + 2 * band(0.25)},
      {"knife edge", 0.5f, 0.5f, {}, 2 * band(0.5)},
      {"fuller",
       0.5f,
       0.25f,
       {{{1, 0.8f}, {5, 0.8f}, {5, 1.2f}, {1, 1.2f}}},
       0.5 * 12.0 + 2 * band(0.25) - 2 * 1.6 * 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExtrudeOptions o;
    o.bottom = -0.5f;
    o.top = 0.5f;
    o.bevelWidth = c.bevelWidth;
    o.bevelHeight = c.bevelHeight;
    o.recesses = c.recesses;
    o.recessDepth = 0.1f;
    Result<std::shared_ptr<Mesh>> m = Extrude(bar, o, c.name);
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(ClosedFault(**m), "");
    EXPECT_EQ(NormalsAgainstFronts(**m), 0);
    EXPECT_NEAR(SignedVolume(**m), c.volume, 1e-4);
  }
}

TEST(Extrude, RefusesShapesItCannotClose) {
  const Polygon2 thin = {{0, 0}, {6, 0}, {6, 0.4f}, {0, 0.4f}};
  ExtrudeOptions wide;
  wide.bevelWidth = 0.3f;
  wide.bevelHeight = 0.2f;
  ExtrudeOptions tallBevel;
  tallBevel.bevelWidth = 0.1f;
  tallBevel.bevelHeight = 0.6f;
  ExtrudeOptions outsideRecess;
  outsideRecess.recesses = {{{7, 0.1f}, {8, 0.1f}, {8, 0.3f}}};
  outsideRecess.recessDepth = 0.1f;
  ExtrudeOptions shallowRecess;
  shallowRecess.recesses = {{{1, 0.1f}, {2, 0.1f}, {2, 0.3f}}};
  ExtrudeOptions upsideDown;
  upsideDown.top = -1.f;
  for (const ExtrudeOptions& o : {wide, tallBevel, outsideRecess, shallowRecess, upsideDown})
    EXPECT_FALSE(Extrude(thin, o, "thin"));
  EXPECT_FALSE(Extrude(Polygon2{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, ExtrudeOptions{}, "bow tie"));
}

TEST(Lathe, ClosedWhetherEndsArePointsOrCaps) {
  const std::vector<std::vector<Vector2>> profiles = {
      {{0, 0}, {1, 1}, {0, 2}},           // double cone
      {{1, 0}, {1, 2}},                   // cylinder with two caps
      {{0, 0}, {0.5f, 0.5f}, {0.5f, 1}},  // point below, cap above
      // Flat ends and ledges drawn by the profile itself: the disc from the axis to the rim, a
      // ledge facing down (outwards at one height) and one facing up (inwards).
      {{0, 0},
       {0.5f, 0},
       {0.5f, 0.2f},
       {0.2f, 0.3f},
       {0.2f, 0.6f},
       {0.45f, 0.6f},
       {0.45f, 0.9f},
       {0.1f, 0.9f},
       {0.1f, 1.1f},
       {0, 1.1f}},
  };
  for (const auto& profile : profiles)
    for (int segments : {4, 9}) {
      const auto m = Lathe(profile, {segments, {1.f, 0.6f}, 15.f}, "lathe");
      EXPECT_EQ(ClosedFault(*m), "");
      EXPECT_GT(SignedVolume(*m), 0.0);
      EXPECT_EQ(NormalsAgainstFronts(*m), 0);
    }
  // A square prism: 4 segments of radius sqrt(2) make a 2 x 2 square, height 2.
  EXPECT_NEAR(SignedVolume(*Lathe(std::vector<Vector2>{{std::sqrt(2.f), 0}, {std::sqrt(2.f), 2}},
                                  {4, {1, 1}, 45}, "sq")),
              8.0, 1e-4);
}

TEST(MeshMerge, PartsBecomeSubmeshesAndMirrorsKeepFrontsOut) {
  const auto cone = Lathe(std::vector<Vector2>{{0, 0}, {1, 1}, {0, 2}}, {}, "cone");
  const Matrix4 mirror = glm::scale(Matrix4(1.f), Vector3(-1.f, 1.f, 2.f));
  const auto mirrored = Transformed(*cone, mirror, "mirrored");
  EXPECT_GT(SignedVolume(*mirrored), 0.0);
  EXPECT_EQ(NormalsAgainstFronts(*mirrored), 0);
  EXPECT_NEAR(SignedVolume(*mirrored), 2.0 * SignedVolume(*cone), 1e-4);

  const std::shared_ptr<Mesh> parts[] = {cone, mirrored};
  const auto merged = MergeAsSubmeshes(parts, "both");
  ASSERT_EQ(merged->subMeshCount(), 2);
  EXPECT_EQ(merged->GetTriangles(0).size(), cone->GetTriangles(0).size());
  EXPECT_EQ(ClosedFault(*merged, {1}), "");
  EXPECT_EQ(Merge(parts, "one")->subMeshCount(), 1);
  EXPECT_NEAR(SignedVolume(*merged), SignedVolume(*cone) + SignedVolume(*mirrored), 1e-4);
}

}  // namespace
}  // namespace hs::geometry
