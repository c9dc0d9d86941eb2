// Area-weighted surface points: the share of points per triangle follows its area, and every
// point lies on its triangle.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/geometry/SurfaceSampling.h"

namespace hs::geometry {
namespace {

float Uniform(Pcg32& rng) { return static_cast<float>(rng.Next()) / 4294967295.f; }

TEST(SurfaceSampling, TrianglesDrawPointsByArea) {
  // Two triangles in the y = 0 plane of areas 1 (x < 0) and 3 (x > 2).
  auto mesh = Mesh::Create("two");
  mesh->SetVertices({{-2, 0, 0}, {-2, 0, 1}, {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {5, 0, 0}});
  mesh->SetTriangles({0, 1, 2, 3, 4, 5});
  Pcg32 rng(11);
  const std::vector<Vector3> points = SampleSurface(*mesh, 8000, [&] { return Uniform(rng); });
  ASSERT_EQ(points.size(), 8000u);
  int onFirst = 0;
  for (const Vector3& p : points) {
    EXPECT_EQ(p.y, 0.f);
    if (p.x <= 0.f) {
      ++onFirst;
      EXPECT_LE(p.z, (p.x + 2.f) * -0.5f + 1.f + 1e-5f);  // under the hypotenuse
    } else {
      EXPECT_GE(p.x, 2.f);
      EXPECT_LE(p.z, 2.f - (p.x - 2.f) * (2.f / 3.f) + 1e-5f);
    }
  }
  EXPECT_NEAR(onFirst / 8000.0, 0.25, 0.02);
}

TEST(SurfaceSampling, SameSourceSamePoints) {
  auto mesh = Mesh::Create("tri");
  mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  mesh->SetTriangles({0, 1, 2});
  Pcg32 a(3), b(3);
  EXPECT_EQ(SampleSurface(*mesh, 50, [&] { return Uniform(a); }),
            SampleSurface(*mesh, 50, [&] { return Uniform(b); }));
}

TEST(SurfaceSampling, NoTrianglesNoPoints) {
  // Drawing the extreme values 0 and 1 as well as an empty or flat mesh must stay in range.
  auto empty = Mesh::Create("empty");
  EXPECT_TRUE(SampleSurface(*empty, 10, [] { return 0.5f; }).empty());
  auto flat = Mesh::Create("flat");
  flat->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  flat->SetTriangles({0, 1, 2});
  EXPECT_TRUE(SampleSurface(*flat, 10, [] { return 0.5f; }).empty());
  auto tri = Mesh::Create("tri");
  tri->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  tri->SetTriangles({0, 1, 2});
  for (float edge : {0.f, 1.f}) EXPECT_EQ(SampleSurface(*tri, 3, [edge] { return edge; }).size(), 3u);
}

}  // namespace
}  // namespace hs::geometry
