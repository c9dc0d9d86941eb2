/*
 * Checks the points that line and trail components store and the ribbon geometry built from them,
 * without rendering a frame. The line cases share a fixture whose object is moved and turned, set
 * points on it and read back positions or a mesh. The trail cases move an object and call Sample
 * with a clock of their own, so the age of each point is known exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace hs {
namespace {

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = scene.CreateGameObject("line");
    // The offset and the turn make local and world coordinates differ, so a mix-up of the two
    // spaces shows.
    object->transform()->SetPosition({1, 2, 3});
    object->transform()->SetRotation(Euler(0, 90, 0));
    line = object->AddComponent<LineRenderer>();
  }
  Scene scene;
  GameObject* object = nullptr;
  LineRenderer* line = nullptr;
};

TEST_F(LineTest, PointsAreWorldOrLocalBySpace) {
  // The count must be set first, since writes past the end are dropped.
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->useWorldSpace = true;
  EXPECT_EQ(line->WorldPositions()[1], Vector3(1, 0, 0));
  // The same stored points now go through the object's transform: (1, 0, 0) turns into (0, 0, -1),
  // and adding the position (1, 2, 3) gives (1, 2, 2).
  line->useWorldSpace = false;
  const std::vector<Vector3> world = line->WorldPositions();
  EXPECT_NEAR(glm::length(world[0] - Vector3(1, 2, 3)), 0.f, 1e-5f);
  // Ry(90) maps +x to -z.
  EXPECT_NEAR(glm::length(world[1] - Vector3(1, 2, 2)), 0.f, 1e-5f);
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0)) << "stored points stay as given";
}

TEST_F(LineTest, GrowingOneDotAtATimeAndOutOfRangeWrites) {
  for (int i = 0; i < 3; ++i) {
    line->SetPositionCount(line->positionCount() + 1);
    line->SetPosition(line->positionCount() - 1, {static_cast<float>(i), 0, 0});
  }
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), Vector3(2, 0, 0));
  line->SetPosition(5, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 3) << "a write past the end changes nothing";
  // Reading outside the range yields the zero vector.
  EXPECT_EQ(line->GetPosition(-1), Vector3(0.f));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(LineTest, RibbonWidthFollowsStartEndAndMultiplier) {
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  line->startWidth = 1.f;
  line->endWidth = 3.f;
  line->widthMultiplier = 0.5f;
  DynamicMesh mesh;
  line->BuildGeometry({1, 10, 0}, mesh);  // viewed from above
  // Each point gives two vertices and each segment two triangles, so three points make 6 vertices
  // and 2 * 6 = 12 indices.
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices.size(), 12u);
  // Vertices 2i and 2i + 1 are the two edges of the ribbon at point i, so their distance is the
  // width there.
  const auto width = [&](size_t point) {
    return glm::length(mesh.vertices[point * 2 + 1].position - mesh.vertices[point * 2].position);
  };
  EXPECT_NEAR(width(0), 0.5f, 1e-5f);
  // Halfway along, the width is the mean of 1 and 3, times the multiplier: 2 * 0.5 = 1.
  EXPECT_NEAR(width(1), 1.0f, 1e-5f);
  EXPECT_NEAR(width(2), 1.5f, 1e-5f);
  // Seen from above, the ribbon lies flat: its sides spread along z.
  EXPECT_NEAR(mesh.vertices[0].position.y, 0.f, 1e-5f);
  // Running right on screen, the v = 1 edge (the second line colour) is the far one: screen up,
  // the left of the direction.
  EXPECT_EQ(mesh.vertices[1].uv.y, 1.f);
  EXPECT_GT(mesh.vertices[1].position.z, mesh.vertices[0].position.z);

  line->loop = true;
  mesh.Clear();
  line->BuildGeometry({1, 10, 0}, mesh);
  // The closing point counts as a fourth one, which gives 4 * 2 = 8 vertices.
  EXPECT_EQ(mesh.vertices.size(), 8u) << "a loop closes back to the first point";
}

TEST(TrailTest, PointsFollowTheObjectAndExpire) {
  Scene scene;
  GameObject* o = scene.CreateGameObject("blade tip");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  double now = 0.0;
  // The object moves 1 unit per sample, far more than minVertexDistance, so each sample leaves a
  // point. The last sample is at 0.9 s, so points from about 0.4 s on remain, x = 4 to 9. The
  // bounds of 5 and 7 allow for rounding in the summed time.
  for (int frame = 0; frame < 10; ++frame, now += 0.1) {
    o->transform()->SetPosition({static_cast<float>(frame), 0, 0});
    trail->Sample(now);
  }
  // Points older than 0.5 s are gone; the head sits on the object.
  EXPECT_LE(trail->positionCount(), 7);
  EXPECT_GE(trail->positionCount(), 5);
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(9, 0, 0));
  EXPECT_GE(trail->GetPosition(0).x, 4.f);

  trail->emitting = false;
  // The clock runs on from 1.0 s to about 1.9 s, well past 1.4 s, when the newest point reaches
  // its age limit.
  for (int frame = 0; frame < 10; ++frame, now += 0.1) trail->Sample(now);
  EXPECT_EQ(trail->positionCount(), 0) << "a trail that stops emitting fades out completely";
}

TEST(TrailTest, StandingStillAddsNoPoints) {
  Scene scene;
  auto* trail = scene.CreateGameObject("still")->AddComponent<TrailRenderer>();
  for (int frame = 0; frame < 20; ++frame) trail->Sample(frame * 0.01);
  // Twenty samples at one spot leave two points rather than twenty, because the object never gets
  // far enough from the last placed point.
  EXPECT_EQ(trail->positionCount(), 2);
}

}  // namespace
}  // namespace hs
