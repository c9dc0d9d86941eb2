// Every liquid stands inside the vessel it fills, clear of its floor and wall. The liquid shader shows a
// cylinder's inner faces as the surface, so a floor or wall that coincides with them fights them on screen in
// stripes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/SaveStore.h"
#include "game/flow/StageManager.h"
#include "game/flow/StepPlan.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

constexpr float kClearance = 0.005f;

const Mesh& MeshOf(const GameObject& object) { return *object.GetComponent<MeshFilter>()->sharedMesh(); }

float Radius(const Vector3& p) { return std::hypot(p.x, p.z); }

// The hollow of an open vessel standing around its own y axis: the inner wall's radius (the
// smallest off the axis) and the floor's top (the highest point on the axis).
struct Hollow {
  float innerRadius = 1e9f;
  float floorTop = -1e9f;
};

Hollow HollowOf(const Mesh& vessel) {
  Hollow h;
  for (const Vector3& p : vessel.vertices()) {
    if (Radius(p) > 1e-4f)
      h.innerRadius = std::min(h.innerRadius, Radius(p));
    else
      h.floorTop = std::max(h.floorTop, p.y);
  }
  return h;
}

void ExpectClearOf(const GameObject& vessel, const GameObject& liquid) {
  const Hollow hollow = HollowOf(MeshOf(vessel));
  float widest = 0.f, lowest = 1e9f;
  for (const Vector3& p : MeshOf(liquid).vertices()) {
    const Vector3 inVessel = vessel.transform()->InverseTransformPoint(liquid.transform()->TransformPoint(p));
    widest = std::max(widest, Radius(inVessel));
    lowest = std::min(lowest, inVessel.y);
  }
  EXPECT_LE(widest, hollow.innerRadius - kClearance) << "against the wall";
  EXPECT_GE(lowest, hollow.floorTop + kClearance) << "on the floor";
}

class LiquidVesselsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveStore::UseInMemory();
    testing::BuildTestGameScene(scene);
    stage = StageManager::Instance();
    ASSERT_TRUE(stage);
  }
  Scene scene;
  StageManager* stage = nullptr;
};

TEST_F(LiquidVesselsTest, TheOreBowlsLiquid) {
  const GameObject* bowl = stage->oreBowlInfoTemplate.Get();
  ASSERT_TRUE(bowl);
  const OreBowlInfo* info = bowl->GetComponent<OreBowlInfo>();
  OreBowlLiquid* liquid = info->oreBowlLiquid.Get();
  ASSERT_TRUE(liquid && info->liquidTr_notPour && info->liquidTr_pour);
  // In both of the poses it eases between while the bowl pours.
  for (const Transform* pose : {info->liquidTr_notPour.Get(), info->liquidTr_pour.Get()}) {
    SCOPED_TRACE(pose->gameObject()->name());
    liquid->transform()->SetLocalPosition(pose->localPosition());
    liquid->transform()->SetLocalRotation(pose->localRotation());
    ExpectClearOf(*bowl, *liquid->gameObject());
  }
}

TEST_F(LiquidVesselsTest, TheCoatingPotsLiquid) {
  const StepPlan* plan = stage->GetStepPlan(StepName::BladeCoating);
  ASSERT_TRUE(plan && plan->zoneObjTemplate);
  const Transform* pot = plan->zoneObjTemplate->transform()->Find("Coating Pot");
  ASSERT_TRUE(pot);
  const Transform* cauldron = pot->Find("Cauldron");
  const Transform* coating = pot->Find("Coating");
  ASSERT_TRUE(cauldron && coating);
  ExpectClearOf(*cauldron->gameObject(), *coating->gameObject());
}

}  // namespace
}  // namespace hs
