// Mesh access, primitive winding, and world bounds of transformed renderers.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

// Compares each component within 1e-4, so a failure names the axis that is off, with the label
// telling which check it was.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(MeshTest, TrianglesSpanSubmeshesAndBoundsFollowVertices) {
  auto mesh = Mesh::Create("two parts");
  // The second three vertices repeat the first three at z = 2. Submesh 1 therefore supplies
  // triangle 1 and stretches the bounds to z = 2.
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}, {0, 1, 2}, {1, 0, 2}});
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({3, 4, 5}, 1);
  EXPECT_EQ(mesh->subMeshCount(), 2);
  ASSERT_EQ(mesh->triangleCount(), 2);
  ExpectNear(mesh->GetTriangle(1).a, {0, 0, 2}, "second submesh's first corner");
  ExpectNear(mesh->bounds().min(), {0, 0, 0}, "min");
  ExpectNear(mesh->bounds().max(), {1, 1, 2}, "max");
  // Clockwise seen from -z: the normal faces the viewer there.
  ExpectNear(mesh->GetTriangle(0).Normal(), {0, 0, -1}, "front normal");
}

TEST(MeshTest, BadIndicesAreRejectedInsteadOfReadPastTheEnd) {
  auto mesh = Mesh::Create("bad");
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Index 7 is past the three vertices, and the whole list is refused, leaving no triangles.
  mesh->SetTriangles({0, 1, 7});
  EXPECT_EQ(mesh->triangleCount(), 0);
  mesh->SetTriangles({0, 1, 2, 0});
  EXPECT_EQ(mesh->triangleCount(), 1) << "a trailing partial triangle is dropped";
}

TEST(MeshTest, PrimitivesFaceOutward) {
  const std::pair<const char*, std::shared_ptr<Mesh>> meshes[] = {
      {"cube", MeshPrimitives::Cube({1, 2, 3})},
      {"sphere", MeshPrimitives::Sphere(0.5f, 12, 8)},
      {"cylinder", MeshPrimitives::Cylinder(0.5f, 2.f, 12)},
  };
  for (const auto& [name, mesh] : meshes) {
    ASSERT_GT(mesh->triangleCount(), 0) << name;
    for (int i = 0; i < mesh->triangleCount(); ++i) {
      const Triangle t = mesh->GetTriangle(i);
      // These shapes are convex and centred on the origin, so the direction to a triangle's
      // centroid points outward and its normal must agree. The same test would not suit a hollow
      // bowl or a flat plane.
      const Vector3 centroid = (t.a + t.b + t.c) / 3.f;
      ASSERT_GT(glm::dot(t.Normal(), centroid), 0.f) << name << " triangle " << i << " faces inward";
    }
  }
}

TEST(MeshTest, PrimitiveWindingAgreesWithItsNormals) {
  const std::pair<const char*, std::shared_ptr<Mesh>> meshes[] = {
      {"cube", MeshPrimitives::Cube()},         {"sphere", MeshPrimitives::Sphere()},
      {"cylinder", MeshPrimitives::Cylinder()}, {"bowl", MeshPrimitives::Bowl(0.6f, 0.5f, 0.5f, 0.08f)},
      {"plane", MeshPrimitives::Plane()},       {"quad", MeshPrimitives::Quad()},
  };
  for (const auto& [name, mesh] : meshes) {
    // Submesh 0 comes first in the mesh-wide numbering, so index i here belongs to triangle i / 3
    // below.
    const auto& indices = mesh->GetTriangles(0);
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Triangle t = mesh->GetTriangle(static_cast<int>(i / 3));
      // Checked before the direction, because a triangle without area has no usable normal to
      // compare.
      ASSERT_GT(t.Area(), 0.f) << name << " has a degenerate triangle";
      // Compares with the normal stored at the triangle's first corner and not with its position,
      // which also works for open and hollow shapes such as the bowl, plane and quad.
      ASSERT_GT(glm::dot(t.Normal(), mesh->normals()[indices[i]]), 0.f)
          << name << " triangle " << i / 3 << " is wound backwards";
    }
  }
  EXPECT_GT(MeshPrimitives::Plane()->GetTriangle(0).Normal().y, 0.99f) << "a plane faces up";
  EXPECT_LT(MeshPrimitives::Quad()->GetTriangle(0).Normal().z, -0.99f) << "a quad faces a default camera";
}

TEST(RendererBoundsTest, MeshBoundsFollowTheWholeTransformChain) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("parent");
  // The parent's scale of 2 applies to the child's offset as well as its size: local (0, 1, 0)
  // lands at (10, 2, 0), and the 1 x 2 x 4 cube measures 2 x 4 x 8.
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = scene.CreateGameObject("child", parent->transform());
  child->transform()->SetLocalPosition({0, 1, 0});
  child->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({1, 2, 4}));
  auto* renderer = child->AddComponent<MeshRenderer>();

  struct Case {
    const char* name;
    Vector3 euler;
    Vector3 size;
  };
  const Case cases[] = {
      {"unrotated", {0, 0, 0}, {2, 4, 8}},
      {"quarter turn about y swaps x and z", {0, 90, 0}, {8, 4, 2}},
      {"quarter turn about z swaps x and y", {0, 0, 90}, {4, 2, 8}},
  };
  for (const Case& c : cases) {
    // The child turns about its own origin, so the centre stays put in each case while the extents
    // trade axes.
    child->transform()->SetLocalEulerAngles(c.euler);
    const Bounds b = renderer->bounds();
    ExpectNear(b.center, {10, 2, 0}, c.name);
    ExpectNear(b.size(), c.size, c.name);
  }
  child->transform()->SetLocalEulerAngles({0, 45, 0});
  // At 45 degrees both the x side of 1 and the z side of 4 add to the width: (1 + 4) * 2 * 0.7071
  // is about 7.07.
  EXPECT_NEAR(renderer->bounds().size().x, (1.f + 4.f) * 2.f * std::sqrt(0.5f), 1e-3f)
      << "a rotated box is held whole";
}

TEST(RendererBoundsTest, LineBoundsUseWorldPointsAndWidth) {
  Scene scene;
  GameObject* o = scene.CreateGameObject("line");
  o->transform()->SetPosition({0, 5, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {4, 0, 0}});
  // The drawn width is 1 * 0.5 = 0.5, so the bounds grow by 0.25 on each side: 4 + 0.5 = 4.5 along
  // the line and 0.5 across it.
  line->startWidth = line->endWidth = 1.f;
  line->widthMultiplier = 0.5f;
  line->useWorldSpace = false;
  ExpectNear(line->bounds().center, {2, 5, 0}, "local points move with the object");
  ExpectNear(line->bounds().size(), {4.5f, 0.5f, 0.5f}, "padded by the drawn width");
  // The points stay the same and are now read as world positions, so the object's height of 5
  // drops out of the centre.
  line->useWorldSpace = true;
  ExpectNear(line->bounds().center, {2, 0, 0}, "world points ignore the object");
}

}  // namespace
}  // namespace hs
