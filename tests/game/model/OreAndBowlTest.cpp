// Ore pieces and the bowl: physics on and off, the melt and the glow, the flight's delay, the
// bowl's three modes and how its liquid follows them, and the slosh dying down at rest.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "game/model/NatureLiquid.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"
#include "game/model/TamsoMetal.h"
#include "tests/game/model/ModelFixture.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

// Layer indices rather than masks: the constructor turns them into masks with LayerBit, while the
// tests compare them directly with what layer() returns.
constexpr int kOreLayer = 15, kWaterBowlLayer = 11, kWaterDropLayer = 12;

class OreAndBowlTest : public testing::ModelTest {
 protected:
  // ModelTest's constructor has already run here, so layers exists. The masks and curves are
  // filled in before a test builds an ore or a bowl, and the expected layers 15, 11 and 12 come
  // from these masks.
  OreAndBowlTest() {
    layers->oreLayerMask = LayerBit(kOreLayer);
    layers->waterBowlLayerMask = LayerBit(kWaterBowlLayer);
    layers->waterDropLayerMask = LayerBit(kWaterDropLayer);
    auto* curves = scene.CreateGameObject("Curves")->AddComponent<CurveManager>();
    curves->curvPlans = MakeStandardCurvePlans();
    curves->oreMoveToBowlHeightCurv = MakeOreMoveToBowlHeightCurve();
  }

  // The object stays inactive until its mesh, material, body and scale are in place, and
  // InitializeOre comes last, with the same scale. At the default scale the piece is a sphere of
  // radius 0.1, which the collider and resting tests count on.
  Ore* MakeOre(Vector3 scale = Vector3(1.f)) {
    GameObject* o = scene.CreateGameObject("ore");
    o->SetActive(false);
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Sphere(0.1f, 8, 6));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::ToonMetal));
    o->AddComponent<Rigidbody>();
    auto* ore = o->AddComponent<Ore>();
    o->transform()->SetLocalScale(scale);
    o->SetActive(true);
    ore->InitializeOre(true, scale);
    return ore;
  }

  // Also sets the fixture's liquid pointer, which Fill and the bowl tests read, so a test calls
  // this before touching either. A second call would point liquid at the newer bowl.
  OreBowlInfo* MakeBowl() {
    GameObject* b = scene.CreateGameObject("bowl");
    b->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Bowl(0.5f, 0.43f, 0.5f, 0.07f, 12));
    b->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Toon));
    AddMeshColliderFromRenderer(*b, false);
    auto* bowl = b->AddComponent<OreBowlInfo>();
    GameObject* l = scene.CreateGameObject("liquid", b->transform());
    l->transform()->SetLocalPosition({0.f, 0.1f, 0.f});
    // The cylinder is 0.4 high around its own origin, so its local height runs from -0.2 to 0.2,
    // the fill limits TheBowlsModes expects on the material.
    l->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cylinder(0.4f, 0.4f, 12));
    l->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Liquid));
    liquid = l->AddComponent<OreBowlLiquid>();
    liquid->meltingMat = Material::Create(ShaderKind::Liquid, "molten");
    liquid->waterFillMat = Material::Create(ShaderKind::Liquid, "poured");
    bowl->oreBowlLiquid = liquid;
    // Each tuple carries the address of one of the bowl's pose references, so the loop body can
    // write the new transform through it. The rest pose (0, 0.1, 0) equals the liquid's starting
    // local position, so the liquid begins at rest and moves only once pouring is asked for.
    for (auto [name, ref, at] : {std::tuple{"pour", &bowl->liquidTr_pour, Vector3(-0.1f, 0.2f, 0.f)},
                                 std::tuple{"rest", &bowl->liquidTr_notPour, Vector3(0.f, 0.1f, 0.f)}}) {
      GameObject* pose = scene.CreateGameObject(name, b->transform());
      pose->transform()->SetLocalPosition(at);
      *ref = pose->transform();
    }
    return bowl;
  }

  // Needs MakeBowl first, as liquid is null until then.
  float Fill() const { return liquid->ThisGraphic()->material()->GetFloat("_FillPerone"); }

  OreBowlLiquid* liquid = nullptr;
};

TEST_F(OreAndBowlTest, APieceIsAnOreLayerBodyWithItsOwnSphere) {
  Ore* ore = MakeOre();
  EXPECT_EQ(ore->gameObject()->layer(), kOreLayer);
  ASSERT_NE(ore->GetComponent<SphereCollider>(), nullptr);
  // The expected radius is the one MakeOre passes to MeshPrimitives::Sphere, unchanged because the
  // scale is 1.
  EXPECT_NEAR(ore->GetComponent<SphereCollider>()->radius(), 0.1f, 1e-3f);
  EXPECT_EQ(ore->ThisRb()->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
  EXPECT_FLOAT_EQ(ore->ThisRb()->drag(), 1.f);
}

TEST_F(OreAndBowlTest, PhysicsOffMakesAKinematicTrigger) {
  Ore* ore = MakeOre();
  // Off is tried both on a fresh piece and after physics was on again, so a switch that worked in
  // one direction or only once would fail.
  for (bool on : {false, true, false}) {
    ore->SetPhysics(on);
    EXPECT_EQ(ore->ThisRb()->isKinematic(), !on);
    EXPECT_EQ(ore->ThisCol()->isTrigger(), !on);
  }
}

TEST_F(OreAndBowlTest, APieceRestingOnAnotherFallsThroughOnceThatOneIsOff) {
  GameObject* floor = scene.CreateGameObject("floor");
  floor->transform()->SetPosition({0.f, -0.6f, 0.f});
  // The floor's top lies at -0.6 + 0.1 = -0.5. With radius 0.1 the lower piece sits on it at -0.4,
  // and the upper one touches the lower at -0.2.
  floor->AddComponent<BoxCollider>()->SetSize({4.f, 0.2f, 4.f});
  Ore* below = MakeOre();
  below->SetPhysics(false);  // held in place by code
  Ore* above = MakeOre();
  below->SetPhysics(true);
  below->transform()->SetPosition({0.f, -0.4f, 0.f});
  above->transform()->SetPosition({0.f, -0.2f, 0.f});
  Frames(60);
  // The settled height is measured, not assumed, because the pieces shift a little under physics.
  // The later drop is judged against it.
  const float resting = above->transform()->position().y;
  EXPECT_GT(resting, -0.3f);
  below->SetPhysics(false);
  Frames(60);
  // With the lower piece a trigger, the upper one can sink to the floor at about -0.4, a drop near
  // 0.2, so asking for more than 0.1 leaves room for settling.
  EXPECT_LT(above->transform()->position().y, resting - 0.1f);
}

TEST_F(OreAndBowlTest, MeltingFlattensThenDestroys) {
  // StartRoutine runs a routine's first step at once, so a frame is stepped beforehand to give
  // that step a frame time to read.
  Frames(1);
  for (float s : {1.f, 2.f}) {
    Ore* ore = MakeOre(Vector3(s));
    ore->SetPhysics(false);
    // The ore destroys itself at the end of the melt, which would leave the plain pointer
    // dangling. After the frames have run, the test goes through this Ref, which turns false on
    // destruction.
    const Ref<Ore> ref(ore);
    ore->StartRoutine(ore->MeltOre(0.5f));
    EXPECT_TRUE(ore->isMelting);
    Frames(23);  // 24 frames with the starting one: 96 % of the way to the flat spread shape
    ASSERT_TRUE(ref);
    // The spread widens with the piece but the final height is 0.1 at both scales. For s = 2 the
    // target is (2.2, 0.1, 2.2), and 96 % of the way gives 2.192 across and 0.176 high.
    const Vector3 flat(1.1f * s, 0.1f, 1.1f * s);
    testing::ExpectVec(ref->transform()->localScale(), Vector3(s) + (flat - Vector3(s)) * 0.96f, 1e-4f);
    Frames(3);
    EXPECT_FALSE(ref) << s;
  }
}

TEST_F(OreAndBowlTest, HeatingEndsOnTheFirstValueAboveOne) {
  Frames(1);
  Ore* ore = MakeOre();
  const RoutineHandle heat = ore->StartRoutine(ore->HeatingOre(0.7f));
  // 0.7 s is 35 frames of 0.02 s, so the 34th step shows 34/35 and the routine must still be
  // running.
  Frames(33);  // 34 frames with the starting one
  EXPECT_TRUE(heat.IsRunning());
  EXPECT_NEAR(TamsoMetal::GetMetalHeatingPerone(ore->ThisRend()->material()), 34.f / 35.f, 1e-4f);
  // Two frames, because 35/35 lies right on the boundary and rounding could put it on either side.
  // By 36/35, about 1.029, the routine has surely ended.
  Frames(2);
  EXPECT_FALSE(heat.IsRunning());
  EXPECT_GT(TamsoMetal::GetMetalHeatingPerone(ore->ThisRend()->material()), 1.f);
}

TEST_F(OreAndBowlTest, AFlightWaitsItsDelayUnderPhysics) {
  Frames(1);
  Ore* ore = MakeOre();
  // Without this the piece would fall during the delay and the check that it is still at the
  // origin would fail.
  ore->ThisRb()->SetUseGravity(false);
  ore->StartRoutine(ore->MoveOreToBowlRoutine({1.f, 0.f, 0.f}, kIdentityRotation, 1.f, 0.3f));
  // The 0.3 s delay is 15 frames. After 14 the body is still dynamic, and three more carry it past
  // the delay into the kinematic flight.
  Frames(14);
  EXPECT_FALSE(ore->ThisRb()->isKinematic());
  testing::ExpectVec(ore->transform()->position(), Vector3(0.f));
  Frames(3);
  EXPECT_TRUE(ore->ThisRb()->isKinematic());
  // The flight lasts 1 s, or 50 frames, so 52 more reach its end, where physics is handed back to
  // the piece.
  Frames(52);
  EXPECT_FALSE(ore->ThisRb()->isKinematic());
  testing::ExpectVec(ore->transform()->position(), {1.f, 0.f, 0.f}, 0.02f);
}

TEST_F(OreAndBowlTest, TheBowlsModes) {
  OreBowlInfo* bowl = MakeBowl();
  GameObject* liquidObject = liquid->gameObject();
  bowl->InitializeOreBowlInfo();
  EXPECT_FALSE(liquidObject->activeSelf());

  // A fill other than zero is set first, so that reading 0 below proves the mode change emptied
  // the bowl.
  liquid->SetLiquidFillPerone(0.7f);
  bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InMeltingZone);
  EXPECT_TRUE(liquidObject->activeSelf());
  EXPECT_EQ(bowl->gameObject()->layer(), kWaterBowlLayer);
  EXPECT_EQ(liquidObject->layer(), 0);
  // rfind with start position 0 matches only at the beginning, so a material name that continues
  // after "molten" passes too.
  EXPECT_EQ(liquid->ThisGraphic()->sharedMaterial()->name().rfind("molten", 0), 0u);
  EXPECT_FLOAT_EQ(Fill(), 0.f);  // empty at once, whatever it showed before
  const std::shared_ptr<Material> mat = liquid->ThisGraphic()->material();
  EXPECT_NEAR(mat->GetFloat("_FillMinLocalPos"), -0.2f, 1e-4f);
  EXPECT_NEAR(mat->GetFloat("_FillMaxLocalPos"), 0.2f, 1e-4f);

  // The shown fill closes a quarter of the gap per frame.
  liquid->targetFillPerone = 1.f;
  Frames(1);
  // From 0 toward 1 the first frame adds 0.25, and the second adds a quarter of the remaining
  // 0.75, giving 0.4375.
  EXPECT_NEAR(Fill(), 0.25f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(Fill(), 0.4375f, 1e-5f);

  bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InPouringZone);
  EXPECT_EQ(liquidObject->layer(), kWaterDropLayer);
  EXPECT_EQ(liquid->ThisGraphic()->sharedMaterial(), liquid->waterFillMat);  // pouring writes nothing on it
  Frames(1);
  // MakeBowl gave the bowl this collider, and one frame after the switch to pouring it must be
  // gone.
  EXPECT_EQ(bowl->GetComponent<MeshCollider>(), nullptr);
}

TEST_F(OreAndBowlTest, PouringLiquidEasesToTheTippedPoseAndBack) {
  OreBowlInfo* bowl = MakeBowl();
  bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InPouringZone);
  Transform* surface = liquid->transform();
  liquid->isPouring = true;
  Frames(1);
  // dt x 3 of the way: 0.06 of (-0.1, 0.1, 0).
  testing::ExpectVec(surface->localPosition(), {-0.006f, 0.106f, 0.f}, 1e-5f);
  // Each frame leaves 0.94 of the gap, so after 200 frames about four millionths of it remain, far
  // inside the 1e-3 tolerance.
  Frames(200);
  testing::ExpectVec(surface->localPosition(), {-0.1f, 0.2f, 0.f}, 1e-3f);
  liquid->isPouring = false;
  Frames(200);
  testing::ExpectVec(surface->localPosition(), {0.f, 0.1f, 0.f}, 1e-3f);
}

TEST_F(OreAndBowlTest, WobbleFromAMoveDiesDownAtRest) {
  OreBowlInfo* bowl = MakeBowl();
  auto* slosh = liquid->gameObject()->AddComponent<NatureLiquid>();
  Frames(2);
  EXPECT_FLOAT_EQ(slosh->wobbleAmountToAddX, 0.f);  // no jolt from where it was made
  // Half a unit within one 0.02 s frame is a speed of 25 units a second, enough to drive the
  // wobble into its limit.
  bowl->transform()->SetPosition({-0.5f, 0.f, 0.f});
  Frames(1);
  EXPECT_NEAR(slosh->wobbleAmountToAddX, slosh->MaxWobble, 1e-6f);  // clamped to one frame's most
  const float kick = slosh->wobbleAmountToAddX;
  // The bowl stands still for these 2 s, so its velocity reads zero while the wobble fades
  // gradually: under a fifth of the kick is left, but not nothing.
  Frames(100);
  EXPECT_FLOAT_EQ(slosh->velocity.x, 0.f);
  EXPECT_LT(slosh->wobbleAmountToAddX, kick * 0.2f);
  EXPECT_GT(slosh->wobbleAmountToAddX, 0.f);
}

}  // namespace
}  // namespace hs
