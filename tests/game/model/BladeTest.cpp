/*
 * Builds blades from primitive meshes in a bare scene and follows them through baking, lump and
 * detector placement, cooling, and handle fitting. Baking comes first, because it samples the
 * surface points on which lumps are later placed and creates the point that handles attach to.
 * Lumps start under a hidden holder on the blade; once knocked off they move to the stage's
 * environment node, fly under physics and settle. Handles that are replaced end up under that same
 * node, so the fixture supplies it before any blade exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/StageManager.h"
#include "game/model/WaterDetector.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/BladeHandle.h"
#include "tests/game/model/ModelFixture.h"

namespace hs {
namespace {

class BladeTest : public testing::ModelTest {
 protected:
  BladeTest() {
    GameObject* stageObject = scene.CreateGameObject("StageManager");
    stage = stageObject->AddComponent<StageManager>();
    // Cast-off lumps and replaced handles are reparented here, so tests of either need it set.
    stage->notImprotantEnv = scene.CreateGameObject("NotImportantEnv", stageObject->transform())->transform();
  }

  // The mesh and renderer go on before the blade is baked, since baking samples the mesh. Without
  // a mesh argument the blade is a cube of kPartSize.
  Blade* MakeBlade(std::vector<std::shared_ptr<Material>> materials, std::shared_ptr<Mesh> mesh = nullptr) {
    GameObject* o = scene.CreateGameObject("blade");
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh ? std::move(mesh) : MeshPrimitives::Cube(kPartSize));
    o->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
    auto* blade = o->AddComponent<Blade>();
    blade->BakeBlade();
    return blade;
  }

  // `count` cube lumps of half size `half` on a blade whose own collider is off, over a floor whose
  // top is at `floorTop`: nothing to land on but the floor.
  Blade* LumpsOverAFloor(int count, float half, float floorTop) {
    GameObject* lumpTemplate = Model("lump", MeshPrimitives::Cube(Vector3(2.f * half)));
    lumpTemplate->AddComponent<BoxCollider>()->SetSize(Vector3(2.f * half));
    lumpTemplate->AddComponent<BladeDirtyObject>()->grindingHpRange = {0.f, 0.f};
    resources->dirtyObjectTemplateList = {lumpTemplate};
    GameObject* floor = scene.CreateGameObject("floor");
    floor->AddComponent<BoxCollider>()->SetSize({40.f, 1.f, 40.f});
    // The box is 1 high and centred on its position, so a top at -1 needs a centre at -1.5.
    floor->transform()->SetPosition({0.f, floorTop - 0.5f, 0.f});
    Blade* blade = MakeBlade({Metal(Color(1.f, 0.f, 0.f), 1)});
    blade->MakeDirtyObjects(count);
    // MakeDirtyObjects leaves the holder inactive, and lumps under it stay inactive until it is
    // switched on.
    blade->bladeDirtyObjsParent->gameObject()->SetActive(true);
    blade->ThisCol()->SetEnabled(false);
    return blade;
  }

  static std::shared_ptr<Material> Metal(Color color, std::optional<int> oreFlag) {
    auto mat = Material::Create(ShaderKind::ToonMetal);
    mat->SetColor(color);
    // Without a flag the property is left untouched rather than set to 0.
    if (oreFlag) mat->SetInt("_IsOreColor", *oreFlag);
    return mat;
  }

  BladeHandle* MakeHandle(const char* name) {
    GameObject* o = scene.CreateGameObject(name);
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Toon));
    return o->AddComponent<BladeHandle>();
  }

  StageManager* stage = nullptr;
  const Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
};

TEST_F(BladeTest, MetalColorFollowsTheOreFlaggedMaterialsOnly) {
  auto toon = Material::Create(ShaderKind::Toon);  // has no "_IsOreColor" at all
  toon->SetColor(red);
  const auto flaggedShared = Metal(blue, 1);
  // The flagged material sits in the middle, so code that simply took the first or the last one
  // would fail.
  Blade* flagged = MakeBlade({Metal(red, 0), flaggedShared, toon});
  EXPECT_EQ(flagged->MetalColor(), blue);
  flagged->SetMetalColor(green);
  const auto mats = flagged->meshRend->materials();
  EXPECT_EQ(mats[0]->color(), red);
  EXPECT_EQ(mats[1]->color(), green);
  EXPECT_EQ(mats[2]->color(), red);
  EXPECT_EQ(flaggedShared->color(), blue) << "the blade writes its own instances only";

  Blade* plain = MakeBlade({Metal(red, 0), toon});
  EXPECT_EQ(plain->MetalColor(), red) << "none flagged: the first material's colour";
  // With no flagged material there is nothing to recolour: the getter falls back to the first
  // material, but the setter does not write to it.
  plain->SetMetalColor(green);
  EXPECT_EQ(plain->MetalColor(), red);
}

// Five steps hide the blade, and any other value shows it, even 42, which names no step. Renderer
// and collider must switch together, or an unseen blade could still be touched. One blade goes
// through the whole table, so the switch is tested in both directions.
TEST_F(BladeTest, ShowsItselfFromGrindingOnAndHidesBefore) {
  Blade* blade = MakeBlade({Metal(red, 1)});
  const struct {
    StepName step;
    bool shown;
  } cases[] = {
      {StepName::SwordSelect, false}, {StepName::Carving, false},       {StepName::Sorting, false},
      {StepName::Melting, false},     {StepName::Pouring, false},       {StepName::Grinding, true},
      {StepName::HandleMaking, true}, {StepName::Wielding, true},       {StepName::PinataWielding, true},
      {StepName::BladeCoating, true}, {static_cast<StepName>(42), true}};
  for (const auto& c : cases) {
    blade->MakeBladeStatus(c.step);
    EXPECT_EQ(blade->meshRend->enabled(), c.shown) << ToString(c.step);
    EXPECT_EQ(blade->ThisCol()->enabled(), c.shown) << ToString(c.step);
  }
}

TEST_F(BladeTest, BakePlacesTheHandlePointAndSamplesByAreaInsideTheTriangles) {
  // Two triangles in the plane y = 0.5 with areas 1 and 3.
  auto mesh = Mesh::Create("two");
  // The legs are 2 by 1 and 3 by 2, which gives the areas 1 and 3. The gap in x between 2 and 10
  // lets a single comparison with 5 tell which triangle a point came from.
  mesh->SetVertices({{0, 0.5f, 0}, {0, 0.5f, 1}, {2, 0.5f, 0}, {10, 0.5f, 0}, {10, 0.5f, 2}, {13, 0.5f, 0}});
  mesh->SetTriangles({0, 1, 2, 3, 4, 5});
  // The seed must precede MakeBlade, because the bake draws the samples.
  Random::Seed(3);
  Blade* blade = MakeBlade({Metal(red, 1)}, mesh);
  EXPECT_EQ(blade->bladeHandlePoint->gameObject()->name(), "bladeHandlePoint");
  EXPECT_EQ(blade->bladeHandlePoint->localPosition(), Blade::kHandlePointLocalPosition);
  EXPECT_EQ(blade->gameObject()->GetComponents<MeshCollider>().size(), 1u);

  ASSERT_EQ(blade->randomPosOnBlade.size(), 2000u);
  int onFirst = 0;
  for (const Vector3& p : blade->randomPosOnBlade) {
    const bool first = p.x < 5.f;
    onFirst += first ? 1 : 0;
    // Inside: x / width + z / depth <= 1 from the right-angle corner.
    const float u = first ? p.x / 2.f : (p.x - 10.f) / 3.f;
    // u and v are distances along the two legs as fractions of their lengths. For example, x =
    // 11.5, z = 1 in the second triangle gives 0.5 + 0.5 = 1, a point exactly on its slanted edge.
    const float v = first ? p.z / 1.f : p.z / 2.f;
    EXPECT_GE(u, 0.f);
    EXPECT_GE(v, 0.f);
    EXPECT_LE(u + v, 1.f + 1e-5f);
  }
  // The first triangle has 1 of 4 units of area, so it should get a quarter of the points; picking
  // triangles evenly would give 0.5. The standard deviation for 2000 draws is about 0.01, so the
  // tolerance is some four deviations wide.
  EXPECT_NEAR(onFirst / 2000.f, 0.25f, 0.04f);

  blade->BakeBlade();
  EXPECT_EQ(blade->transform()->childCount(), 1) << "a second bake replaces the handle point";
  EXPECT_EQ(blade->gameObject()->GetComponents<MeshCollider>().size(), 1u);
}

// With no area to pick from, the bake must leave the list empty and report it instead of indexing
// a triangle at -1.
TEST_F(BladeTest, SamplingAMeshWithoutTrianglesLogsTheError) {
  Blade* blade = MakeBlade({Metal(red, 1)}, Mesh::Create("empty"));
  EXPECT_TRUE(blade->randomPosOnBlade.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "triIndex should never be -1"));
}

TEST_F(BladeTest, DetectorsLieJustUnderTheUpperFaceAndLumpsOnIt) {
  GameObject* lumpTemplate = Model("lump", MeshPrimitives::Cube(Vector3(0.02f)));
  lumpTemplate->AddComponent<BoxCollider>();
  lumpTemplate->AddComponent<BladeDirtyObject>();
  resources->dirtyObjectTemplateList = {lumpTemplate};
  Blade* blade = MakeBlade({Metal(red, 1)});

  blade->MakeWaterDetectors(100);
  ASSERT_EQ(blade->waterDetectors.size(), 100u);
  EXPECT_FALSE(blade->waterDetectorParent->gameObject()->activeSelf());
  EXPECT_EQ(blade->waterDetectors[7]->gameObject()->name(), "waterDetector7");
  for (const Ref<WaterDetector>& d : blade->waterDetectors) {
    EXPECT_FLOAT_EQ(d->transform()->localPosition().y, -0.03f);
    const float s = d->transform()->localScale().x;
    EXPECT_GE(s, 1.f);
    EXPECT_LE(s, 1.8f);
  }
  blade->MakeDirtyObjects(150);
  ASSERT_EQ(blade->dirtyObjects.size(), 150u);
  EXPECT_FALSE(blade->bladeDirtyObjsParent->gameObject()->activeSelf());
  // The samples cover the whole surface, the underside included, so lumps have to be limited to
  // those above the middle. The search compares exactly, so even a slight shift of a lump away
  // from its sample would fail.
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
    const Vector3 p = lump->transform()->localPosition();
    EXPECT_GT(p.y, 0.f) << "above the middle";
    EXPECT_NE(std::find(blade->randomPosOnBlade.begin(), blade->randomPosOnBlade.end(), p),
              blade->randomPosOnBlade.end())
        << "at a sampled point, its height kept";
  }

  blade->MakeWaterDetectors(10);
  EXPECT_EQ(blade->waterDetectors.size(), 10u);
  // No frame runs in between, so the 100 earlier detectors must already be gone from the holder;
  // leftovers would make it 110.
  EXPECT_EQ(blade->waterDetectorParent->childCount(), 10) << "a new field replaces the old one";
  // This is the share of lumps knocked off: 0 of the 150 so far.
  EXPECT_FLOAT_EQ(blade->DirtyObjectPerone(), 0.f);
}

TEST_F(BladeTest, CoolingKnocksEveryLumpOffAndCoolsLumpsWithinASecondAndTheBladeIn1_5) {
  GameObject* lumpTemplate = Model("lump", MeshPrimitives::Cube(Vector3(0.02f)));
  lumpTemplate->AddComponent<BoxCollider>();
  lumpTemplate->AddComponent<BladeDirtyObject>();
  resources->dirtyObjectTemplateList = {lumpTemplate};
  Blade* blade = MakeBlade({Metal(red, 1)});
  blade->MakeDirtyObjects(5);
  blade->bladeDirtyObjsParent->gameObject()->SetActive(true);
  blade->SetMetalHeatingPerone(1.f);
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) lump->SetMetalHeatingPerone(1.f);

  // The checks right after this run before any frame passes, so the routine must knock off all
  // five lumps as it starts, not gradually while it cools.
  RoutineHandle cooling = blade->StartRoutine(blade->SetBladeAndDirtyObjectsHeatingPerone(1.5f));
  EXPECT_FLOAT_EQ(blade->DirtyObjectPerone(), 1.f);
  EXPECT_TRUE(blade->DirtyObjectsClear());
  // A frame is 0.02 s, so this is 1.04 s: the lumps have finished cooling while the blade, on its
  // 1.5 s, has not.
  Frames(52);  // a little over 1 s
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
    EXPECT_FLOAT_EQ(lump->MetalHeatingPerone(), 0.f);
    EXPECT_EQ(lump->transform()->parent(), stage->notImprotantEnv.Get());
  }
  EXPECT_GT(blade->MetalHeatingPerone(), 0.f);
  EXPECT_TRUE(cooling.IsRunning());
  // 78 frames in all, or 1.56 s, just past the blade's 1.5 s.
  Frames(26);
  EXPECT_FLOAT_EQ(blade->MetalHeatingPerone(), 0.f);
  EXPECT_FALSE(cooling.IsRunning());
}

// The counterpart of the previous test: the holder's visibility decides whether cooling throws the
// lumps. Casting off hidden ones would move them out of their holder and make them appear in a
// level that never showed them.
TEST_F(BladeTest, CoolingLeavesTheLumpsOfALevelWithoutGrindingHidden) {
  GameObject* lumpTemplate = Model("lump", MeshPrimitives::Cube(Vector3(0.02f)));
  lumpTemplate->AddComponent<BoxCollider>();
  lumpTemplate->AddComponent<BladeDirtyObject>();
  resources->dirtyObjectTemplateList = {lumpTemplate};
  Blade* blade = MakeBlade({Metal(red, 1)});
  blade->MakeDirtyObjects(5);  // the holder stays hidden: pouring shows it only before grinding
  blade->SetMetalHeatingPerone(1.f);

  RoutineHandle cooling = blade->StartRoutine(blade->SetBladeAndDirtyObjectsHeatingPerone(1.5f));
  Frames(80);
  EXPECT_FALSE(cooling.IsRunning());
  EXPECT_FLOAT_EQ(blade->MetalHeatingPerone(), 0.f);
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
    EXPECT_FALSE(lump->isCastAway);
    EXPECT_FALSE(lump->gameObject()->activeInHierarchy());
    EXPECT_EQ(lump->transform()->parent(), blade->bladeDirtyObjsParent.Get());
    // A lump gets its Rigidbody when it is cast away, so having none confirms that it was left
    // alone.
    EXPECT_EQ(lump->GetComponent<Rigidbody>(), nullptr);
  }
}

// Knocked off over a floor, every lump flies, lands and settles there: no body any more, solid,
// and still where it came to rest. One at the top of its flight is slow too, but never settles.
TEST_F(BladeTest, KnockedOffLumpsSettleWhereTheyComeToRestAndNotInFlight) {
  constexpr float kHalf = 0.01f;
  constexpr float kFloorTop = -1.f;
  Blade* blade = LumpsOverAFloor(12, kHalf, kFloorTop);
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
    // At unit scale the half size is really kHalf, which the height limit below relies on.
    lump->transform()->SetLocalScale(Vector3(1.f));
    lump->CastAway();
  }

  // Holds the place where each lump was first seen settled, and stays empty for those still
  // moving.
  std::vector<std::optional<Vector3>> restedAt(blade->dirtyObjects.size());
  // 600 frames are 12 s. The loop does not stop once all have settled, so that later drifting is
  // caught too.
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    for (size_t i = 0; i < restedAt.size(); ++i) {
      BladeDirtyObject* lump = blade->dirtyObjects[i].Get();
      ASSERT_NE(lump, nullptr);
      if (!lump->isSettled()) continue;
      const Vector3 at = lump->transform()->position();
      if (!restedAt[i]) {
        restedAt[i] = at;
        // The limit is -1 + 0.03 = -0.97. A cube lying flat has its centre at -0.99, and one
        // balanced on a corner at about -0.983, so a tumbled landing passes while a halt in
        // mid-air does not.
        EXPECT_LT(at.y, kFloorTop + 3.f * kHalf) << "lump " << i << " settled in the air";
        EXPECT_FALSE(lump->GetComponent<Rigidbody>()->enabled());
        EXPECT_FALSE(lump->ThisCol()->isTrigger());
        EXPECT_EQ(lump->liveRoutineCount(), 0) << "the watch ends with the settling";
      }
      EXPECT_EQ(at, *restedAt[i]) << "lump " << i << " moved after settling";
    }
  }
  for (size_t i = 0; i < restedAt.size(); ++i) EXPECT_TRUE(restedAt[i].has_value()) << "lump " << i;
}

// Thrown straight up, a lump is slowest at the top of its flight, and a watch window around the top
// starts and ends at one height. The tops of these throws are spread over a whole window's length,
// so some window is centred on a top whatever the frame and window phase.
TEST_F(BladeTest, LumpsThrownStraightUpSettleOnTheFloorNotAtTheTop) {
  constexpr float kHalf = 0.01f;
  constexpr float kFloorTop = -1.f;
  constexpr float kGravity = 9.81f;
  constexpr int kThrows = 25;
  Blade* blade = LumpsOverAFloor(kThrows, kHalf, kFloorTop);
  std::vector<float> secondsToTheTop(kThrows);
  for (int i = 0; i < kThrows; ++i) {
    // The times run evenly from one to two rest periods: throw 0 peaks after 1 period, throw 12
    // after 1.5 and throw 24 after 2, so neighbours differ by 1/24 of a window.
    secondsToTheTop[i] = BladeDirtyObject::kRestSeconds * (1.f + static_cast<float>(i) / (kThrows - 1));
    BladeDirtyObject* lump = blade->dirtyObjects[i].Get();
    lump->transform()->SetLocalScale(Vector3(1.f));
    // The row reaches x = 4.8, well within the floor's 20 units to either side.
    lump->transform()->SetPosition({0.2f * static_cast<float>(i), 0.f, 0.f});  // apart: they never meet
    // CastAway must come first: it provides the Rigidbody, and the velocity set next replaces its
    // own throw. A launch at gravity times t takes t seconds to reach the top.
    lump->CastAway();
    lump->GetComponent<Rigidbody>()->SetVelocity({0.f, kGravity * secondsToTheTop[i], 0.f});
  }
  for (int frame = 0; frame < 400; ++frame) {
    Frames(1);
    for (int i = 0; i < kThrows; ++i) {
      const BladeDirtyObject* lump = blade->dirtyObjects[i].Get();
      ASSERT_NE(lump, nullptr);
      if (!lump->isSettled()) continue;
      // Fatal on purpose, since one lump settled in the air already disproves the rule; the
      // message tells which throw it was.
      ASSERT_LT(lump->transform()->position().y, kFloorTop + 3.f * kHalf)
          << "the lump " << secondsToTheTop[i] << " s from its top settled in the air";
    }
  }
  // Without this, lumps that never settled at all would pass the loop above.
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) EXPECT_TRUE(lump->isSettled());
}

TEST_F(BladeTest, OnlyAKnockedOffLumpSettles) {
  GameObject* lumpTemplate = Model("lump", MeshPrimitives::Cube(Vector3(0.02f)));
  lumpTemplate->AddComponent<BoxCollider>();
  lumpTemplate->AddComponent<BladeDirtyObject>();
  resources->dirtyObjectTemplateList = {lumpTemplate};
  Blade* blade = MakeBlade({Metal(red, 1)});
  blade->MakeDirtyObjects(1);
  blade->bladeDirtyObjsParent->gameObject()->SetActive(true);
  BladeDirtyObject* lump = blade->dirtyObjects[0].Get();
  // Called without CastAway before it, this must do nothing: a lump made solid here would turn
  // part of the crust into an obstacle while it still hangs on the blade.
  lump->Settle();
  EXPECT_FALSE(lump->isSettled());
  EXPECT_TRUE(lump->ThisCol()->isTrigger()) << "still part of the crust";
  EXPECT_EQ(lump->transform()->parent(), blade->bladeDirtyObjsParent.Get());
}

TEST_F(BladeTest, FittingASecondHandleRetiresTheFirst) {
  Blade* blade = MakeBlade({Metal(red, 1)});
  BladeHandle* first = MakeHandle("first");
  BladeHandle* second = MakeHandle("second");
  // A duration of 0 has to finish inside the call, because the checks below run without a frame in
  // between.
  blade->EquipBladeHandleOnHere(first, 0.f);
  EXPECT_EQ(first->transform()->parent(), blade->bladeHandlePoint.Get()) << "lands in the starting frame";
  EXPECT_EQ(first->transform()->localPosition(), Vector3(0.f));

  blade->EquipBladeHandleOnHere(second, 0.4f);
  EXPECT_EQ(blade->equippedBladeHandle.Get(), second);
  // The old handle is retired as the call is made, not when the new one arrives 0.4 s later.
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->parent(), stage->notImprotantEnv.Get());
  // 25 frames are 0.5 s, enough for the 0.4 s move.
  Frames(25);
  EXPECT_EQ(second->transform()->parent(), blade->bladeHandlePoint.Get());
  EXPECT_LT(glm::length(second->transform()->localPosition()), 1e-5f);

  // Here the handle to retire and the handle to fit are the same object, so retiring without
  // comparing them would hide the one just fitted.
  blade->EquipBladeHandleOnHere(second, 0.f);
  EXPECT_TRUE(second->gameObject()->activeSelf()) << "fitting the fitted handle again keeps it";
}

}  // namespace
}  // namespace hs
