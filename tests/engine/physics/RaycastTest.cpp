/*
 * Fires rays, sphere sweeps and overlap checks at a few placed colliders and compares the results
 * with distances worked out by hand. The main rule tested is that a ray reports a surface where it
 * enters from outside, so a start inside a shape or a hit on a back face yields nothing. Other
 * tests cover range limits, the order of multiple hits, and the layer and trigger filter shared by
 * the query kinds. No test steps a frame: colliders and changes to them must be visible to queries
 * immediately.
 */
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "engine/physics/Physics.h"

namespace hs::test {
namespace {

enum class Shape { Box, Sphere, ClosedMesh };

// One ray against one shape. With the shape's near face half a unit before its centre, a ray from
// the origin along z hits at 5 - 0.5 = 4.5, and one from x = -3 hits the side at 3 - 0.5 = 2.5.
// For a miss, distance and normal are not read.
struct RayCase {
  const char* name;
  Shape shape;
  Vector3 origin;
  Vector3 direction;
  bool hits;
  float distance;  // when it hits
  Vector3 normal;
};

// Every shape is one unit across and centred at (0, 0, 5).
const RayCase kRayCases[] = {
    {"BoxFromOutside", Shape::Box, {0, 0, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
    {"BoxFromInside", Shape::Box, {0, 0, 5}, {0, 0, 1}, false, 0, {}},
    {"BoxFromInsideOffCentre", Shape::Box, {0.3f, 0.2f, 4.8f}, {1, 0, 0}, false, 0, {}},
    {"BoxSideEntry", Shape::Box, {-3, 0.2f, 5}, {1, 0, 0}, true, 2.5f, {-1, 0, 0}},
    {"BoxMissesPast", Shape::Box, {0, 2, 0}, {0, 0, 1}, false, 0, {}},
    {"SphereFromOutside", Shape::Sphere, {0, 0, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
    {"SphereFromAbove", Shape::Sphere, {0, 3, 5}, {0, -1, 0}, true, 2.5f, {0, 1, 0}},
    {"SphereFromInside", Shape::Sphere, {0, 0, 5.2f}, {0, 0, -1}, false, 0, {}},
    {"MeshFromOutside", Shape::ClosedMesh, {0, 0, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
    {"MeshFromOutsideSide", Shape::ClosedMesh, {3, 0.1f, 5.1f}, {-1, 0, 0}, true, 2.5f, {1, 0, 0}},
    {"MeshFromInside", Shape::ClosedMesh, {0.1f, 0.1f, 5}, {0, 0, 1}, false, 0, {}},
    {"MeshFromInsideUp", Shape::ClosedMesh, {0.1f, 0.1f, 5}, {0, 1, 0}, false, 0, {}},
};

class RayEntry : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayEntry, ReportsOnlyWhereTheRayEntersFromOutside) {
  const RayCase& c = GetParam();
  PhysicsTestContext ctx;
  GameObject* target = nullptr;
  switch (c.shape) {
    case Shape::Box: target = ctx.Box("target", {0, 0, 5}); break;
    case Shape::Sphere: target = ctx.Sphere("target", {0, 0, 5}, 0.5f); break;
    case Shape::ClosedMesh: target = ctx.Mesh("target", {0, 0, 5}, CubeMesh()); break;
  }
  RaycastHit hit;
  const bool hitSomething = Physics::Raycast(Ray(c.origin, c.direction), hit, 100.f);
  // Fatal, because the checks below depend on which of the two outcomes occurred.
  ASSERT_EQ(hitSomething, c.hits);
  if (!c.hits) {
    EXPECT_EQ(hit.collider, nullptr);  // a miss clears the record
    return;
  }
  EXPECT_EQ(hit.gameObject(), target);
  EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  // Rebuilds the expected point from the origin and the unit direction, so point and distance have
  // to agree with each other.
  EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.f, 2e-3f);
  // A dot product near 1 requires the normal to have both the right direction and about unit
  // length.
  EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.f, 1e-3f)
      << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
}

// The table's name becomes part of the test's name, which is why names there are unique and
// contain letters only.
INSTANTIATE_TEST_SUITE_P(Shapes, RayEntry, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same quad is approached from both sides. From z = 0 the ray meets the front after 5 units;
// from z = 10 it meets the back and must pass through.
TEST(Raycast, MeshFacesReportOnlyTheirFront) {
  PhysicsTestContext ctx;
  ctx.Mesh("quad", {0, 0, 5}, QuadFacingMinusZ());
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({0.1f, 0.1f, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast(Ray({0.1f, 0.1f, 10}, {0, 0, -1}), hit)) << "a back face is not a surface";
}

// A scale of -2 in x widens the cube to x from -1 to 1 and also reverses the winding of its
// triangles. If that reversal were not allowed for, the ray from x = -5 would miss the near face
// at distance 4, and the ray starting inside would hit the far one.
TEST(Raycast, MirroredMeshKeepsItsOutsideOutside) {
  PhysicsTestContext ctx;
  GameObject* cube = ctx.Mesh("cube", {0, 0, 5}, CubeMesh());
  cube->transform()->SetLocalScale({-2, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 5}, {1, 0, 0}), hit));
  EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray({0.2f, 0, 5}, {1, 0, 0}), hit));
}

// The ray starts at the centre of a box reaching to z = 1. That box must be skipped without ending
// the search, which goes on to the mesh face at 4 - 0.5 = 3.5.
TEST(Raycast, StartingInsideOneColliderStillFindsTheNext) {
  PhysicsTestContext ctx;
  ctx.Box("inner", {0, 0, 0}, Vector3(2.f));
  GameObject* next = ctx.Mesh("next", {0, 0, 4}, CubeMesh());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject(), next);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

// The near face is at 49.5, so 40 falls short and 60 reaches it. Infinity has to work as a length,
// and a length of 0 finds nothing.
TEST(Raycast, RespectsMaxDistanceAndUnlimitedReach) {
  PhysicsTestContext ctx;
  ctx.Box("far", {0, 0, 50});
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 40.f));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 60.f));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), kInfinity));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 0.f));
}

// Created in the order 9, 3, 6, so neither creation order nor its reverse gives the expected
// sorting. The ray crosses the mesh at 8.5 and 9.5, yet the mesh must appear once.
TEST(RaycastAll, OneHitPerColliderNearestFirst) {
  PhysicsTestContext ctx;
  ctx.Mesh("mesh", {0, 0, 9}, CubeMesh());
  ctx.Box("box", {0, 0, 3});
  ctx.Sphere("sphere", {0, 0, 6}, 0.5f);
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "box");
  EXPECT_EQ(hits[1].gameObject()->name(), "sphere");
  EXPECT_EQ(hits[2].gameObject()->name(), "mesh");
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);  // the entry, not the exit face
}

// The layer and trigger rules apply to every query kind alike.
struct FilterCase {
  const char* name;
  bool trigger;
  int layer;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  // The world-wide setting, which counts only when the query passes UseGlobal; the last two rows
  // of the table give it the opposite value to show that Ignore and Collide override it.
  bool queriesHitTriggers;
  bool expectHit;
};

const FilterCase kFilterCases[] = {
    {"SolidOnMaskedLayer", false, 9, LayerBit(9), QueryTriggerInteraction::UseGlobal, true, true},
    {"SolidOffMask", false, 9, LayerBit(8), QueryTriggerInteraction::UseGlobal, true, false},
    {"DefaultMaskSkipsIgnoreRaycast", false, kIgnoreRaycastLayer, kDefaultRaycastLayers,
     QueryTriggerInteraction::UseGlobal, true, false},
    {"TriggerWithGlobalOn", true, 0, kAllLayers, QueryTriggerInteraction::UseGlobal, true, true},
    {"TriggerWithGlobalOff", true, 0, kAllLayers, QueryTriggerInteraction::UseGlobal, false, false},
    {"TriggerIgnored", true, 0, kAllLayers, QueryTriggerInteraction::Ignore, true, false},
    {"TriggerCollide", true, 0, kAllLayers, QueryTriggerInteraction::Collide, false, true},
};

class QueryFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QueryFilter, AppliesToRaysSweepsAndOverlaps) {
  const FilterCase& c = GetParam();
  PhysicsTestContext ctx;
  // Set on this test's own world, so one row's setting does not carry over to the next.
  ctx.world.SetQueriesHitTriggers(c.queriesHitTriggers);
  GameObject* box = ctx.Box("box", {0, 0, 5});
  box->SetLayer(c.layer);
  box->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Physics::Raycast(ray, 100.f, c.mask, c.triggers), c.expectHit);
  EXPECT_EQ(Physics::RaycastAll(ray, 100.f, c.mask, c.triggers).size(), c.expectHit ? 1u : 0u);
  // The sphere starts clear of the box and is swept into it, unlike the later sweep that begins at
  // the box's centre.
  EXPECT_EQ(Physics::SphereCastAll(ray, 0.2f, 100.f, c.mask, c.triggers).size(), c.expectHit ? 1u : 0u);
  EXPECT_EQ(
      Physics::SphereCastAny(ray.origin, 0.2f, ray.direction, 100.f, c.mask, {}, c.triggers).has_value(),
      c.expectHit);
  // Overlapping at the start goes through the same filter.
  EXPECT_EQ(Physics::SphereCastAny({0, 0, 5}, 0.2f, ray.direction, 1.f, c.mask, {}, c.triggers).has_value(),
            c.expectHit);
  // Overlap queries have no direction or distance, so the filter alone decides whether the box at
  // this point is found.
  EXPECT_EQ(Physics::CheckSphere({0, 0, 5}, 0.2f, c.mask, c.triggers), c.expectHit);
  EXPECT_EQ(Physics::OverlapBox({0, 0, 5}, Vector3(0.1f), kIdentityRotation, c.mask, c.triggers).size(),
            c.expectHit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs with and without a body, since both kinds of collider must pick up the change. No frame is
// stepped between a change and the query after it, so a filter refreshed only during a step would
// fail here.
TEST(QueryFilter, LayerAndTriggerChangesTakeEffectAtOnce) {
  for (const bool body : {false, true}) {
    SCOPED_TRACE(body ? "kinematic body" : "static collider");
    PhysicsTestContext ctx;
    GameObject* box = ctx.Box("box", {0, 0, 5});
    if (body) box->AddComponent<Rigidbody>()->SetIsKinematic(true);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    box->SetLayer(9);
    EXPECT_FALSE(Physics::Raycast(ray, 100.f, LayerBit(3)));
    box->SetLayer(3);
    EXPECT_TRUE(Physics::Raycast(ray, 100.f, LayerBit(3)));
    box->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // The layer still matches, so this miss can come only from the new trigger flag.
    EXPECT_FALSE(Physics::Raycast(ray, 100.f, LayerBit(3), QueryTriggerInteraction::Ignore));
  }
}

}  // namespace
}  // namespace hs::test
