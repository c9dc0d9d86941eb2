// Slicing closed meshes by a plane: both pieces watertight, the volume kept, caps facing out of
// their piece, attributes carried along the cut; and the cuts that must leave the mesh whole.

#include "engine/geometry/MeshSlicer.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>

#include "engine/geometry/Extrude.h"
#include "engine/geometry/Lathe.h"
#include "engine/geometry/MeshMerge.h"
#include "engine/render/MeshPrimitives.h"
#include "tests/support/MeshChecks.h"

namespace hs::geometry {
namespace {

using testing::ClosedFault;

// A training dummy's silhouette turned on a lathe: foot, post, body, neck and head in one solid.
std::shared_ptr<Mesh> DummyLike() {
  const Vector2 profile[] = {{0.35f, 0.f},   {0.35f, 0.15f}, {0.12f, 0.2f}, {0.12f, 0.7f}, {0.5f, 0.8f},
                             {0.55f, 1.4f},  {0.4f, 1.8f},   {0.15f, 1.9f}, {0.15f, 2.f},  {0.3f, 2.1f},
                             {0.33f, 2.35f}, {0.25f, 2.55f}, {0.f, 2.62f}};
  LatheOptions o;
  o.segments = 12;
  return Lathe(profile, o, "dummy");
}

// The same standing on a flat foot that the profile draws from the axis out to the rim, as the
// game's dummies do.
std::shared_ptr<Mesh> FlatFootedDummy() {
  const Vector2 profile[] = {{0.f, 0.f},     {0.46f, 0.f},   {0.46f, 0.14f}, {0.4f, 0.2f},   {0.4f, 1.7f},
                             {0.44f, 1.76f}, {0.44f, 1.84f}, {0.26f, 1.9f},  {0.26f, 1.98f}, {0.36f, 2.06f},
                             {0.4f, 2.24f},  {0.36f, 2.42f}, {0.2f, 2.52f},  {0.f, 2.54f}};
  LatheOptions o;
  o.segments = 9;
  return Lathe(profile, o, "flat-footed dummy");
}

std::shared_ptr<Mesh> UShape() {
  const Polygon2 u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  return *Extrude(u, ExtrudeOptions{}, "U");
}

// A cup with a post standing free in its cavity: a horizontal cut meets the cup's wall (a loop
// with a hole) and the post inside the hole (an island).
std::shared_ptr<Mesh> CupWithPost() {
  const std::shared_ptr<Mesh> parts[] = {MeshPrimitives::Bowl(1.f, 0.8f, 1.f, 0.2f, 16),
                                         MeshPrimitives::Cylinder(0.3f, 0.6f, 12)};
  auto post = Transformed(*parts[1], glm::translate(Matrix4(1.f), {0.f, 0.05f, 0.f}), "post");
  const std::shared_ptr<Mesh> placed[] = {parts[0], post};
  return MergeAsSubmeshes(placed, "cup and post");
}

// Two separate cubes as two submeshes, so submesh membership can be checked.
std::shared_ptr<Mesh> TwoParts() {
  auto left = Transformed(*MeshPrimitives::Cube(), glm::translate(Matrix4(1.f), {-1.f, 0.f, 0.f}), "left");
  auto right = Transformed(*MeshPrimitives::Cube(), glm::translate(Matrix4(1.f), {1.f, 0.f, 0.f}), "right");
  const std::shared_ptr<Mesh> parts[] = {left, right};
  return MergeAsSubmeshes(parts, "two parts");
}

// Round primitives leave their seam a few float steps open; snapping each vertex onto an earlier
// one nearby closes them exactly, as the watertight check needs.
std::shared_ptr<Mesh> Welded(std::shared_ptr<Mesh> mesh) {
  std::vector<Vector3> v = mesh->vertices();
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (glm::distance(v[i], v[j]) < 1e-5f) {
        v[i] = v[j];
        break;
      }
  mesh->SetVertices(std::move(v));
  return mesh;
}

// uv as a linear function of position: an edge split anywhere must land on the same function.
Vector2 PlanarUv(const Vector3& p) { return {0.3f * p.x + 0.1f * p.z + 0.5f, 0.5f * p.y - 0.2f * p.z}; }

std::shared_ptr<Mesh> WithPlanarUv(std::shared_ptr<Mesh> mesh) {
  std::vector<Vector2> uv;
  for (const Vector3& p : mesh->vertices()) uv.push_back(PlanarUv(p));
  mesh->SetUV(std::move(uv));
  return mesh;
}

struct SliceCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  SlicePlane plane;
};

std::string Name(const ::testing::TestParamInfo<SliceCase>& info) { return info.param.name; }

class SliceClosedMesh : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceClosedMesh, GivesTwoClosedPiecesThatKeepTheVolume) {
  const SliceCase& c = GetParam();
  const std::shared_ptr<Mesh> mesh = WithPlanarUv(Welded(c.make()));
  ASSERT_EQ(ClosedFault(*mesh), "") << "the input itself must be closed";
  Result<SlicedMesh> cut = SliceMesh(*mesh, c.plane);
  ASSERT_TRUE(cut) << cut.error();
  EXPECT_EQ(cut->capSubMesh, mesh->subMeshCount());

  const Vector3 n = glm::normalize(c.plane.normal);
  const double whole = MeshVolume(*mesh);
  double pieces = 0.0;
  for (const auto& [piece, sign] : {std::pair{cut->positive, 1.f}, std::pair{cut->negative, -1.f}}) {
    SCOPED_TRACE(sign > 0 ? "positive piece" : "negative piece");
    EXPECT_EQ(ClosedFault(*piece), "");
    EXPECT_EQ(piece->subMeshCount(), mesh->subMeshCount() + 1);
    const double volume = MeshVolume(*piece);
    EXPECT_GT(volume, 0.0);
    pieces += volume;

    // Caps lie in the plane and face out of their piece: against the normal on the positive side.
    const std::vector<uint32_t>& cap = piece->GetTriangles(cut->capSubMesh);
    ASSERT_FALSE(cap.empty());
    for (size_t k = 0; k + 2 < cap.size(); k += 3) {
      const Triangle t{piece->vertices()[cap[k]], piece->vertices()[cap[k + 1]],
                       piece->vertices()[cap[k + 2]]};
      for (const Vector3& p : {t.a, t.b, t.c}) EXPECT_NEAR(glm::dot(p - c.plane.point, n), 0.f, 1e-4f);
      if (t.Area() > 1e-6f) { EXPECT_GT(glm::dot(t.Normal(), -sign * n), 0.999f); }
      for (uint32_t i : {cap[k], cap[k + 1], cap[k + 2]}) {
        EXPECT_NEAR(glm::dot(piece->normals()[i], -sign * n), 1.f, 1e-5f);
        const Vector2 uv = piece->uv()[i];
        EXPECT_TRUE(uv.x >= -1e-5f && uv.x <= 1.f + 1e-5f && uv.y >= -1e-5f && uv.y <= 1.f + 1e-5f);
      }
    }
    // Every other vertex is on its own side, with uv interpolated and a unit normal.
    for (int s = 0; s < mesh->subMeshCount(); ++s)
      for (uint32_t i : piece->GetTriangles(s)) {
        const Vector3& p = piece->vertices()[i];
        EXPECT_GE(sign * glm::dot(p - c.plane.point, n), -1e-4f);
        EXPECT_NEAR(glm::distance(piece->uv()[i], PlanarUv(p)), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(piece->normals()[i]), 1.f, 1e-4f);
      }
  }
  EXPECT_NEAR(pieces, whole, 1e-4 * whole);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SliceClosedMesh,
    ::testing::Values(
        SliceCase{"CubeOffCentre",
                  [] {
                    return MeshPrimitives::Cube({2, 2, 2});
                  },
                  {{0.25f, 0, 0}, {1, 0, 0}}},
        SliceCase{"CubeSlanted",
                  [] {
                    return MeshPrimitives::Cube({2, 2, 2});
                  },
                  {{0.1f, 0.2f, 0}, {1, 2, -0.5f}}},
        // Through opposite edges: the plane holds cube corners, so cut edges meet existing ones.
        SliceCase{"CubeThroughEdges",
                  [] {
                    return MeshPrimitives::Cube({2, 2, 2});
                  },
                  {{0, 0, 0}, {1, -1, 0}}},
        SliceCase{"SphereSlanted",
                  [] { return MeshPrimitives::Sphere(1.f, 24, 16); },
                  {{0, 0.3f, 0}, {0.2f, 1, 0.1f}}},
        // The equator ring lies in the plane: the cap's outline is made of existing edges.
        SliceCase{
            "SphereEquator", [] { return MeshPrimitives::Sphere(1.f, 24, 16); }, {{0, 0, 0}, {0, 1, 0}}},
        SliceCase{"DummyAcrossTheBody", DummyLike, {{0, 1.2f, 0}, {0.4f, 1, 0}}},
        SliceCase{"DummyDownTheMiddle", DummyLike, {{0.05f, 1.2f, 0}, {1, 0.1f, 0}}},
        SliceCase{"DummyThroughTheNeck", DummyLike, {{0, 1.95f, 0}, {0, 1, 0.05f}}},
        // A low slash across the foot crosses the disc under it.
        SliceCase{
            "DummyThroughItsFlatFoot", FlatFootedDummy, {{0.071f, 0.0544f, -0.02f}, {-0.285f, -0.9586f, 0}}},
        // Non-convex outlines: two loops, a loop with a hole, and an island in the hole.
        SliceCase{"UThroughBothArms", UShape, {{0, 0, 2}, {0, 0.1f, 1}}},
        SliceCase{"CupRingWithIsland", CupWithPost, {{0, 0.1f, 0}, {0, 1, 0}}},
        SliceCase{"TwoSubmeshes", TwoParts, {{0, 0.1f, 0}, {0.1f, 1, 0}}}),
    Name);

// A swipe's plane holds world forward; whatever its height and slant, a plane that crosses the
// dummy well inside cuts it.
TEST(SliceMesh, SwipesAtAnyHeightAndSlantCutADummy) {
  const std::shared_ptr<Mesh> dummy = FlatFootedDummy();
  for (float y = 0.03f; y < 2.5f; y += 0.11f)
    for (float slant : {-0.5f, -0.3f, -0.12f, 0.f, 0.07f, 0.2f, 0.45f})
      for (float x : {-0.2f, 0.f, 0.13f}) {
        const Vector3 along(std::cos(slant), std::sin(slant), 0.f);
        const SlicePlane plane{{x, y, 0.f}, glm::cross(along, Vector3(0, 0, 1))};
        Result<SlicedMesh> cut = SliceMesh(*dummy, plane);
        EXPECT_TRUE(cut) << "at height " << y << ", slant " << slant << ", x " << x << ": " << cut.error();
      }
}

TEST(SliceMesh, OpenSeamsAFewFloatStepsWideStillCut) {
  const std::shared_ptr<Mesh> sphere = MeshPrimitives::Sphere(1.f, 24, 16);  // seam at phi = 0 and 2 pi
  ASSERT_NE(ClosedFault(*sphere), "");
  Result<SlicedMesh> cut = SliceMesh(*sphere, {{0, 0.2f, 0}, {1, 1, 0}});
  ASSERT_TRUE(cut) << cut.error();
  EXPECT_NEAR(MeshVolume(*cut->positive) + MeshVolume(*cut->negative), MeshVolume(*sphere), 1e-5);
}

TEST(SliceMesh, TrianglesStayInTheirSubmesh) {
  const std::shared_ptr<Mesh> mesh = TwoParts();  // submesh 0 at x < 0, submesh 1 at x > 0
  Result<SlicedMesh> cut = SliceMesh(*mesh, {{0, 0, 0}, {0, 1, 0}});
  ASSERT_TRUE(cut) << cut.error();
  for (const auto& piece : {cut->positive, cut->negative})
    for (int s = 0; s < 2; ++s) {
      ASSERT_FALSE(piece->GetTriangles(s).empty());
      for (uint32_t i : piece->GetTriangles(s)) EXPECT_EQ(piece->vertices()[i].x < 0.f, s == 0);
    }
}

// A cube whose front bottom edge also runs through a midpoint m that only one zero-area triangle
// (b, m, a) sees, as caps made by ear clipping hold where three outline points lie on one line.
std::shared_ptr<Mesh> CubeWithSliverOnAnEdge() {
  std::vector<Vector3> v = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1},   {-1, 1, 1}, {-1, -1, -1},
                            {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {0, -1, 1}};
  const uint32_t m = 8;
  std::vector<uint32_t> t = {
      0, m, 2, m, 1, 2, 0, 2, 3,  // front, its first triangle split at m
      1, m, 0,                    // the sliver: closes a -> b for the bottom face
      5, 4, 7, 5, 7, 6,           // back
      4, 0, 3, 4, 3, 7,           // left
      1, 5, 6, 1, 6, 2,           // right
      3, 2, 6, 3, 6, 7,           // top
      4, 5, 1, 4, 1, 0,           // bottom
  };
  auto mesh = Mesh::Create("cube with a sliver");
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

// Every cut below crosses the sliver's edge, where the sliver's two long edges meet the plane at one
// spot; that spot must be one corner of the cap's outline.
TEST(SliceMesh, CutsThroughAZeroAreaTriangle) {
  const std::shared_ptr<Mesh> cube = CubeWithSliverOnAnEdge();
  ASSERT_EQ(ClosedFault(*cube), "");
  for (const SlicePlane& plane :
       {SlicePlane{{0.4f, 0, 0}, {1, 0, 0}}, SlicePlane{{-0.3f, 0, 0}, {1, 0.5f, 0.2f}},
        SlicePlane{{0.7f, 0, 0}, {1, -0.3f, 0.4f}}}) {
    Result<SlicedMesh> cut = SliceMesh(*cube, plane);
    ASSERT_TRUE(cut) << cut.error();
    EXPECT_EQ(ClosedFault(*cut->positive), "");
    EXPECT_EQ(ClosedFault(*cut->negative), "");
    EXPECT_NEAR(MeshVolume(*cut->positive) + MeshVolume(*cut->negative), 8.0, 1e-4);
  }
}

// Two solids in one mesh, and a plane between them: each goes to its side whole, with no cap.
TEST(SliceMesh, APlaneBetweenSeparateSolidsPartsThem) {
  Result<SlicedMesh> cut = SliceMesh(*TwoParts(), {{0, 0, 0}, {1, 0.2f, 0}});
  ASSERT_TRUE(cut) << cut.error();
  for (const auto& piece : {cut->positive, cut->negative}) {
    EXPECT_EQ(ClosedFault(*piece), "");
    EXPECT_NEAR(MeshVolume(*piece), 1.0, 1e-5);
    EXPECT_TRUE(piece->GetTriangles(cut->capSubMesh).empty());
  }
}

// Pieces cut again and again, as the wielding step's pieces are while they fly: every cut that
// crosses a piece must give two closed pieces that keep its volume. Refusals are allowed only for
// a plane that misses a piece or would shave a piece with no volume off it.
TEST(SliceMesh, PiecesCutAgainStayClosed) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const auto inside = [&](const Bounds& b) {
    return b.center + (Vector3(unit(random), unit(random), unit(random)) - 0.5f) * b.size() * 0.6f;
  };
  int cuts = 0;
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<std::shared_ptr<Mesh>> pieces{FlatFootedDummy()};
    for (int generation = 0; generation < 4; ++generation) {
      std::vector<std::shared_ptr<Mesh>> next;
      for (const std::shared_ptr<Mesh>& piece : pieces) {
        const SlicePlane plane{inside(piece->bounds()),
                               Vector3(unit(random), unit(random), unit(random)) - 0.5f};
        if (glm::length(plane.normal) < 1e-3f) continue;
        Result<SlicedMesh> cut = SliceMesh(*piece, plane);
        if (!cut) {
          EXPECT_TRUE(cut.error().find("misses") != std::string::npos ||
                      cut.error().find("no volume") != std::string::npos)
              << "trial " << trial << ", generation " << generation << ": " << cut.error();
          continue;
        }
        ++cuts;
        ASSERT_EQ(ClosedFault(*cut->positive), "") << "trial " << trial << ", generation " << generation;
        ASSERT_EQ(ClosedFault(*cut->negative), "") << "trial " << trial << ", generation " << generation;
        EXPECT_NEAR(MeshVolume(*cut->positive) + MeshVolume(*cut->negative), MeshVolume(*piece),
                    1e-4 * MeshVolume(*piece));
        next.push_back(cut->positive);
        next.push_back(cut->negative);
      }
      pieces = std::move(next);
    }
  }
  EXPECT_GT(cuts, 500);  // the planes mostly cross their pieces
}

TEST(SliceMesh, DegenerateCutsAreRefusedWithTheReason) {
  const auto cube = MeshPrimitives::Cube({2, 2, 2});
  const struct {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    SlicePlane plane;
    const char* reason;
  } cases[] = {
      {"misses", cube, {{5, 0, 0}, {1, 0, 0}}, "misses"},
      {"grazes a corner", cube, {{1, 1, 1}, {1, 1, 1}}, "only touches"},
      {"grazes an edge", cube, {{1, 1, 0}, {1, 1, 0}}, "only touches"},
      {"runs along a face", cube, {{0, 1, 0}, {0, 1, 0}}, "along a face"},
      {"nearly along a face", cube, {{0, 1 - 1e-6f, 0}, {0, 1, 0}}, "along a face"},
      {"shaves a corner off", cube, {{0.99f, 0.99f, 0.99f}, {1, 1, 1}}, "no volume"},
      {"open mesh", MeshPrimitives::Plane({2, 2}), {{0, 0, 0}, {1, 0, 0}}, "not closed"},
      {"no normal", cube, {{0, 0, 0}, {0, 0, 0}}, "no direction"},
      {"empty mesh", Mesh::Create("empty"), {{0, 0, 0}, {0, 1, 0}}, "no triangles"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result<SlicedMesh> cut = SliceMesh(*c.mesh, c.plane);
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.error().find(c.reason), std::string::npos) << cut.error();
  }
}

TEST(SliceMesh, CapUvSpansTheCutFace) {
  // A 2 x 2 cut face: the cap's uv covers exactly 0..1 on both axes.
  Result<SlicedMesh> cut = SliceMesh(*MeshPrimitives::Cube({2, 2, 2}), {{0, 0, 0}, {1, 0, 0}});
  ASSERT_TRUE(cut) << cut.error();
  Vector2 lo(1e9f), hi(-1e9f);
  for (uint32_t i : cut->negative->GetTriangles(cut->capSubMesh)) {
    lo = glm::min(lo, cut->negative->uv()[i]);
    hi = glm::max(hi, cut->negative->uv()[i]);
  }
  EXPECT_NEAR(lo.x, 0.f, 1e-5f);
  EXPECT_NEAR(lo.y, 0.f, 1e-5f);
  EXPECT_NEAR(hi.x, 1.f, 1e-5f);
  EXPECT_NEAR(hi.y, 1.f, 1e-5f);
}

}  // namespace
}  // namespace hs::geometry
