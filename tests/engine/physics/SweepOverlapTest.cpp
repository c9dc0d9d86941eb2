#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsTestContext.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"

namespace hs::test {
namespace {

TEST(SphereCastAll, ReportsInitialOverlapsFirstThenSweepHits) {
  PhysicsTestContext ctx;
  ctx.Box("under", {0, 0, 0}, {1, 1, 1});  // already touching the start sphere
  ctx.Box("above", {0, 3, 0}, {1, 1, 1});  // met 2.5 - 0.2 above the start... see below
  ctx.Mesh("mesh", {0, 6, 0}, CubeMesh());
  const std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0.6f, 0}, 0.2f, {0, 1, 0}, 10.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "under");
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_EQ(hits[0].normal, Vector3(0, -1, 0));
  EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-3f);
  EXPECT_EQ(hits[1].gameObject()->name(), "above");
  EXPECT_NEAR(hits[1].distance, 2.5f - 0.6f - 0.2f, 2e-3f);
  EXPECT_NEAR(hits[1].normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(hits[1].point.y, 2.5f, 2e-3f);
  EXPECT_EQ(hits[2].gameObject()->name(), "mesh");
  EXPECT_NEAR(hits[2].distance, 5.5f - 0.6f - 0.2f, 2e-3f);
}

TEST(SphereCastAll, DetectorSeesLiquidAboveOrAroundIt) {
  // A detector sweeps a 0.1 sphere up 0.8 against the liquid's layer.
  PhysicsTestContext ctx;
  const int liquidLayer = 4;
  GameObject* drop = ctx.Sphere("drop", {0, 0.5f, 0}, 0.05f);
  drop->SetLayer(liquidLayer);
  ctx.Box("mold", {0, -0.5f, 0}, {4, 1, 4});  // other layer, right under the detectors
  auto detects = [&](const Vector3& at) {
    return !Physics::SphereCastAll(at, 0.1f, {0, 1, 0}, 0.8f, LayerBit(liquidLayer)).empty();
  };
  EXPECT_TRUE(detects({0, 0.1f, 0}));     // drop ahead of the sweep
  EXPECT_TRUE(detects({0, 0.5f, 0.1f}));  // drop overlapping at the start
  EXPECT_FALSE(detects({0, 0.6f, 0.5f}));
  EXPECT_FALSE(detects({0, -0.5f, 0}));  // too far below
}

TEST(SphereCastAll, APileGivesEachColliderOnceNearestFirstAsTheReusedVectorDoes) {
  // Spheres made out of height order, so that Bullet meets them out of distance order, around a
  // mesh whose triangles the sweep meets several of.
  PhysicsTestContext ctx;
  for (int i : {5, 1, 7, 3, 0, 6, 2, 4}) {
    for (float x : {-0.15f, 0.15f})
      ctx.Sphere("s", {x, 0.5f + 0.3f * static_cast<float>(i), 0.05f * x}, 0.1f);
  }
  ctx.Mesh("mesh", {0, 1.6f, 0}, CubeMesh(0.2f));
  const Vector3 origin(0, 0.45f, 0);
  const std::vector<RaycastHit> all = ctx.world.SphereCastAll(origin, 0.1f, {0, 1, 0}, 3.f);
  ASSERT_EQ(all.size(), 17u);
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i].collider, all[j].collider) << i;
    if (i > 1) {
      EXPECT_LE(all[i - 1].distance, all[i].distance) << i;  // the first two overlap the start
    }
  }

  std::vector<RaycastHit> reused(40);  // a previous query's hits, to be replaced
  const RaycastHit* storage = reused.data();
  ASSERT_EQ(ctx.world.SphereCastNonAlloc(origin, 0.1f, {0, 1, 0}, reused, 3.f), 17);
  EXPECT_EQ(reused.data(), storage) << "its capacity is kept";
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(reused[i].collider, all[i].collider) << i;
    EXPECT_EQ(reused[i].distance, all[i].distance) << i;
    EXPECT_EQ(reused[i].point, all[i].point) << i;
    EXPECT_EQ(reused[i].normal, all[i].normal) << i;
  }
  EXPECT_EQ(ctx.world.SphereCastNonAlloc({5, 0, 0}, 0.1f, {0, 1, 0}, reused, 3.f), 0);
  EXPECT_TRUE(reused.empty());
}

// Colliders along an upward sweep from (0, 0.6, 0), radius 0.2: "under" touches the start sphere,
// "above" and the mesh lie ahead of it.
class SphereCastAnyTest : public ::testing::Test {
 protected:
  SphereCastAnyTest() {
    ctx.Box("under", {0, 0, 0}, {1, 1, 1});
    ctx.Box("above", {0, 3, 0}, {1, 1, 1});
    ctx.Mesh("mesh", {0, 6, 0}, CubeMesh());
  }

  // The sweep, taking only the named colliders; `offered` lists every name the predicate saw.
  std::optional<RaycastHit> Cast(std::vector<std::string> taken) {
    return Physics::SphereCastAny({0, 0.6f, 0}, 0.2f, {0, 1, 0}, 10.f, kAllLayers,
                                  [this, taken](const RaycastHit& hit) {
                                    const std::string& name = hit.gameObject()->name();
                                    offered.push_back(name);
                                    return std::find(taken.begin(), taken.end(), name) != taken.end();
                                  });
  }

  PhysicsTestContext ctx;
  std::vector<std::string> offered;
};

TEST_F(SphereCastAnyTest, StopsAtTheFirstOverlapTaken) {
  const std::optional<RaycastHit> hit = Cast({"under", "above", "mesh"});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject()->name(), "under");
  EXPECT_EQ(hit->distance, 0.f);
  EXPECT_EQ(hit->normal, Vector3(0, -1, 0));
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  EXPECT_EQ(offered, std::vector<std::string>{"under"}) << "nothing is offered after the one taken";
}

TEST_F(SphereCastAnyTest, ARefusedOverlapIsNotOfferedAgainBySweep) {
  const std::optional<RaycastHit> hit = Cast({"above"});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject()->name(), "above");
  EXPECT_NEAR(hit->distance, 2.5f - 0.6f - 0.2f, 2e-3f);
  EXPECT_NEAR(hit->normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 2.5f, 2e-3f);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), "under") << "overlaps come first";
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "under"), 1);
}

TEST_F(SphereCastAnyTest, MissesWhenEveryHitIsRefusedOfferingEachColliderOnce) {
  // The mesh is met on several triangles, and the box under the start both overlaps and is swept.
  EXPECT_FALSE(Cast({}));
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"above", "mesh", "under"}));
}

TEST_F(SphereCastAnyTest, WithoutAPredicateTakesTheFirstHit) {
  // Up to 3 the sweep reaches the box above, not the mesh.
  const std::optional<RaycastHit> hit =
      Physics::SphereCastAny({0, 1.5f, 0}, 0.2f, {0, 1, 0}, 3.f, kAllLayers, {});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject()->name(), "above");
  EXPECT_FALSE(Physics::SphereCastAny({0, 1.5f, 0}, 0.2f, {0, 1, 0}, 0.5f, kAllLayers, {}))
      << "the box lies beyond the sweep's end";
}

TEST(Overlap, SphereAndBoxFindTouchingColliders) {
  PhysicsTestContext ctx;
  ctx.Box("a", {0, 0, 0});
  ctx.Sphere("b", {3, 0, 0}, 0.5f);
  ctx.Mesh("c", {0, 0, 3}, CubeMesh());
  EXPECT_TRUE(Physics::CheckSphere({0.9f, 0, 0}, 0.5f));
  EXPECT_FALSE(Physics::CheckSphere({1.1f, 0, 0}, 0.5f));
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 1.2f).size(), 2u);
  // A box spanning a and b, then the same box turned 90 degrees so it only reaches up and down.
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 0}, {1.2f, 0.1f, 0.1f}).size(), 2u);
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 0}, {1.2f, 0.1f, 0.1f}, Euler({0, 0, 90})).size(), 0u);
  // A mesh is a surface: a small sphere in its middle touches nothing.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.2f));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.45f}, 0.1f));
}

TEST(Overlap, SeesStaticCollidersWhereGameCodeMovedThem) {
  PhysicsTestContext ctx;
  GameObject* box = ctx.Box("box", {0, 0, 0});
  box->transform()->SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.2f));
  box->transform()->SetLocalScale({4, 1, 1});
  EXPECT_TRUE(Physics::Raycast(Ray({5, 0, 0}, {1, 0, 0}), 10.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({5, 0, 0}, {1, 0, 0}), hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
}

}  // namespace
}  // namespace hs::test
