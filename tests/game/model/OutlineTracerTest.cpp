/*
 * Casts rays around a box and checks the polylines made from the hits. The fixture places a 0.4 by
 * 0.1 by 0.2 box at (1, 0.5, 2) on the cutting-part layer, with a SimpleOutlineMaker on the same
 * object. MakeOutline brings its own collider and removes it afterwards, while the tests that call
 * RaycastRoll directly or use OutLineAutoMaker have to add one first. RaycastRoll goes from one
 * surface point and normal to the next hit, and a whole trace is read through nowLine, which
 * points at the newest polyline.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/model/OutLineAutoMaker.h"
#include "engine/meshcollider/RendererColliders.h"
#include "game/model/SimpleOutlineMaker.h"
#include "tests/game/model/ModelFixture.h"

namespace hs {
namespace {

class OutlineTracerTest : public testing::ModelTest {
 protected:
  // The order matters: the tracer's HeightCenter is read once the box has its position and mesh,
  // so that the slice passes through the box's middle at y = 0.5.
  OutlineTracerTest() {
    box = scene.CreateGameObject("box");
    box->transform()->SetPosition({1.f, 0.5f, 2.f});
    box->SetLayer(kCuttingPartLayer);
    box->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube(kPartSize));
    box->AddComponent<MeshRenderer>();
    tracer = box->AddComponent<SimpleOutlineMaker>();
    tracer->targetLayerMask = LayerBit(kCuttingPartLayer);
    tracer->rayStartHeight = tracer->HeightCenter();
    tracer->raycastRollCount = 100;  // a lap of the 1.2 perimeter takes at least 60 steps
  }

  std::vector<Vector3> WorldPoints() const { return tracer->nowLine->WorldPositions(); }
  // Looks at the box's direct children only, which is where MakeOutline hangs its polyline.
  int OutlineChildren() const {
    int n = 0;
    for (Transform* child : box->transform()->children()) n += child->GetComponent<LineRenderer>() ? 1 : 0;
    return n;
  }

  GameObject* box = nullptr;
  SimpleOutlineMaker* tracer = nullptr;
};

TEST_F(OutlineTracerTest, TracesAClosedLoopAroundTheBoxWithinItsBounds) {
  tracer->MakeOutline();
  LineRenderer* line = tracer->nowLine.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject()->name(), "OutLine Of The box");
  EXPECT_TRUE(line->loop);
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_FALSE(line->castShadows);
  EXPECT_FLOAT_EQ(line->transform()->localPosition().y, tracer->lineRendLocalPosY);
  ASSERT_GT(line->positionCount(), 60);
  EXPECT_LE(line->positionCount(), tracer->raycastRollCount);
  EXPECT_EQ(box->GetComponent<Collider>(), nullptr) << "the trace's collider is removed";
  EXPECT_EQ(tracer->rayStartGizmoCube.Get(), nullptr);

  // At its position the box spans 0.8 to 1.2 in x and 1.9 to 2.1 in z.
  const Bounds b = box->GetComponent<MeshRenderer>()->bounds();
  const float kEps = 1e-4f;
  // Starting from the far ends the wrong way round makes the first point replace both, so lo and
  // hi end as the true extent of the trace.
  Vector3 lo(1e9f), hi(-1e9f);
  for (const Vector3& p : line->positions()) {  // stored points are the trace's world points
    EXPECT_GE(p.x, b.min().x - kEps);
    EXPECT_LE(p.x, b.max().x + kEps);
    EXPECT_GE(p.z, b.min().z - kEps);
    EXPECT_LE(p.z, b.max().z + kEps);
    EXPECT_NEAR(p.y, tracer->rayStartHeight, kEps);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Every side is reached, and the walk comes back past its first point.
  EXPECT_NEAR(lo.x, b.min().x, 0.02f);
  EXPECT_NEAR(hi.x, b.max().x, 0.02f);
  EXPECT_NEAR(lo.z, b.min().z, 0.02f);
  EXPECT_NEAR(hi.z, b.max().z, 0.02f);
  const std::vector<Vector3>& points = line->positions();
  float closest = 1e9f;
  // The first 40 points are skipped because the neighbours of the start are close to it anyway.
  // Steps of at most 0.02 put point 40 no more than 0.8 along the 1.2 perimeter, so a close point
  // after that shows the walk came round.
  for (size_t i = 40; i < points.size(); ++i) closest = std::min(closest, glm::length(points[i] - points[0]));
  EXPECT_LT(closest, tracer->raycastRollRadius * 1.5f);
}

TEST_F(OutlineTracerTest, SliceOutsideTheShapeOrNoStepsGiveANamedEmptyPolyline) {
  // The box is 0.1 thick around y = 0.5, so the slices at 0.44 and 0.56 pass just under and just
  // over it. The third slice would hit, but is allowed no steps.
  const struct {
    const char* what;
    float height;
    int steps;
  } cases[] = {{"below", tracer->HeightMin() - 0.01f, 100},
               {"above", tracer->HeightMax() + 0.01f, 100},
               {"no steps", tracer->HeightCenter(), 0}};
  for (const auto& c : cases) {
    tracer->rayStartHeight = c.height;
    tracer->raycastRollCount = c.steps;
    tracer->MakeOutline();
    ASSERT_NE(tracer->nowLine.Get(), nullptr) << c.what;
    EXPECT_EQ(tracer->nowLine->gameObject()->name(), "OutLine Of The box") << c.what;
    EXPECT_EQ(tracer->nowLine->positionCount(), 0) << c.what;
    EXPECT_EQ(OutlineChildren(), 1) << c.what << ": each trace replaces the last polyline";
  }
}

TEST_F(OutlineTracerTest, EachStepStartsOutsideAndTurnsTheSameWayOnEveryFace) {
  // RaycastRoll only casts, so without this collider every call in the test would miss.
  AddMeshColliderFromRenderer(*box, false);
  const Bounds b = box->GetComponent<MeshRenderer>()->bounds();
  const float y = b.center.y;
  // Walking counter-clockwise seen from above: -z face toward +x, +x toward +z, and so on. The two
  // z faces have normals with x exactly 0.
  const struct {
    Vector3 point, normal, travel;
  } faces[] = {{{b.center.x, y, b.min().z}, {0, 0, -1}, {1, 0, 0}},
               {{b.max().x, y, b.center.z}, {1, 0, 0}, {0, 0, 1}},
               {{b.center.x, y, b.max().z}, {0, 0, 1}, {-1, 0, 0}},
               {{b.min().x, y, b.center.z}, {-1, 0, 0}, {0, 0, -1}}};
  for (const auto& f : faces) {
    RaycastHit hit;
    ASSERT_TRUE(tracer->RaycastRoll(f.point, f.normal, 0.02f, hit, tracer->targetLayerMask));
    const Vector3 step = hit.point - f.point;
    EXPECT_LE(glm::length(step), 0.02f + 1e-4f);
    // The step must advance along the face in the walking direction. A hit back at the starting
    // point would satisfy the length limit above but fails here.
    EXPECT_GT(glm::dot(step, f.travel), 0.005f) << "normal " << f.normal.x << "," << f.normal.z;
    EXPECT_NEAR(glm::dot(step, f.normal), 0.f, 1e-4f) << "the next point lies on the same face";
  }
  RaycastHit missed;
  // A stale distance is planted so that the zero below can only come from the call clearing the
  // hit.
  missed.distance = 3.f;
  EXPECT_FALSE(tracer->RaycastRoll({50, 50, 50}, {1, 0, 0}, 0.02f, missed, tracer->targetLayerMask));
  EXPECT_EQ(missed.collider, nullptr);
  EXPECT_EQ(missed.distance, 0.f) << "a miss clears the hit";
}

TEST_F(OutlineTracerTest, DevelopmentTracerLeavesAWorldSpaceLineNamedAfterWhatItHit) {
  GameObject* probe = scene.CreateGameObject("probe");
  auto* maker = probe->AddComponent<OutLineAutoMaker>();
  AddMeshColliderFromRenderer(*box, false);

  probe->transform()->SetPosition({1.f, 5.f, -3.f});  // passes above the box
  maker->Test();
  EXPECT_EQ(probe->transform()->childCount(), 0);

  // Same x and z as before, but now level with the box's centre, so the ray toward +z meets the
  // face at z = 1.9.
  probe->transform()->SetPosition({1.f, 0.5f, -3.f});
  maker->Test();
  ASSERT_EQ(probe->transform()->childCount(), 1);
  const auto* line = probe->transform()->GetChild(0)->GetComponent<LineRenderer>();
  // The leading space is part of the name this tracer gives, unlike the one SimpleOutlineMaker
  // uses.
  EXPECT_EQ(line->gameObject()->name(), " OutLine Of The box");
  EXPECT_TRUE(line->useWorldSpace);
  EXPECT_TRUE(line->loop);
  // This tracer fills its whole step count, whereas SimpleOutlineMaker may stop with fewer points.
  EXPECT_EQ(line->positionCount(), maker->raycastRollCount);
  for (const Vector3& p : line->positions()) EXPECT_NEAR(p.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace hs
