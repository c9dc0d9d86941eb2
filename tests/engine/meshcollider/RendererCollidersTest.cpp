// Colliders made from what an object draws, checked with real ray queries.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

class RendererCollidersTest : public ::testing::Test {
 protected:
  Scene scene;
  // Members are initialised in the order of declaration, so scene has to stay above this
  // reference, which is taken from it.
  PhysicsWorld& world = scene.System<PhysicsWorld>();

  // Gives the object a MeshFilter but no MeshRenderer, so the helpers under test have to find the
  // mesh through the filter.
  GameObject* Drawn(std::shared_ptr<Mesh> mesh, Vector3 position) {
    GameObject* o = scene.CreateGameObject("drawn");
    o->transform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    return o;
  }
  // Distance a ray from `from` along `dir` travels before it meets a collider, or -1.
  float Hit(Vector3 from, Vector3 dir) {
    RaycastHit hit;
    // A real distance is not negative, so -1 cannot be mistaken for a hit.
    return Physics::Raycast(Ray(from, dir), hit) ? hit.distance : -1.f;
  }
};

TEST_F(RendererCollidersTest, MeshColliderIsTheDrawnMesh) {
  // A cube of side 2 moved off the bounds centre: the collider follows the drawn triangles.
  GameObject* o = Drawn(MeshPrimitives::Cube({2.f, 2.f, 2.f}), {5.f, 0.f, 0.f});
  for (bool convex : {false, true}) {
    SCOPED_TRACE(convex);
    MeshCollider* collider = AddMeshColliderFromRenderer(*o, convex);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->convex(), convex);
    EXPECT_EQ(collider->sharedMesh()->triangleCount(), 12u);
    // Bullet keeps a 0.04 collision margin round a convex hull.
    const float tolerance = convex ? 0.045f : 1e-3f;
    // The cube is centred at x = 5 with half side 1, so its near face lies 4 from the origin. The
    // ray below starts at y = 5 and meets the top at y = 1, again after 4.
    EXPECT_NEAR(Hit({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), 4.f, tolerance);
    EXPECT_NEAR(Hit({5.f, 5.f, 0.f}, {0.f, -1.f, 0.f}), 4.f, tolerance);
    // Removed at once so that the convex pass does not hit the collider left by the first pass.
    DestroyImmediate(collider);
  }
}

TEST_F(RendererCollidersTest, SubmeshesAllBecomeTriangles) {
  auto mesh = Mesh::Create("two parts");
  mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({2, 1, 3}, 1);
  const std::shared_ptr<TriangleMesh> tris = ToTriangleMesh(*mesh);
  // The submeshes are joined in index order, and their indices stay unchanged because both use the
  // same vertices.
  EXPECT_EQ(tris->indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_TRUE(tris->IsValid());
}

TEST_F(RendererCollidersTest, SphereAndBoxFitTheBounds) {
  GameObject* o = Drawn(MeshPrimitives::Cube({1.f, 4.f, 2.f}), {0.f, 0.f, 0.f});
  SphereCollider* sphere = AddSphereColliderFromBounds(*o);
  ASSERT_NE(sphere, nullptr);
  // The radius is half the longest side, 4 / 2, and not half the diagonal, which would be about
  // 2.29. The corners of the box therefore stick out of the sphere.
  EXPECT_FLOAT_EQ(sphere->radius(), 2.f);
  BoxCollider* box = AddBoxColliderFromBounds(*o);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vector3(1.f, 4.f, 2.f));
  EXPECT_EQ(box->center(), Vector3(0.f));
}

// Covers both ways of drawing nothing: an object without a MeshFilter and one whose mesh has no
// triangles. The last check makes sure that a refused call leaves no collider behind.
TEST_F(RendererCollidersTest, NothingDrawnAddsNothing) {
  GameObject* bare = scene.CreateGameObject("bare");
  GameObject* empty = Drawn(Mesh::Create("empty"), {0.f, 0.f, 0.f});
  for (GameObject* o : {bare, empty}) {
    EXPECT_EQ(AddMeshColliderFromRenderer(*o, false), nullptr);
    EXPECT_EQ(AddSphereColliderFromBounds(*o), nullptr);
    EXPECT_EQ(AddBoxColliderFromBounds(*o), nullptr);
    EXPECT_EQ(o->GetComponent<Collider>(), nullptr);
  }
}

}  // namespace
}  // namespace hs
