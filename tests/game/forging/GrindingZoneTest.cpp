// The grinding step on the shipped game scene, with the blade as pouring leaves it: 150 lumps on
// a hot blade, driven by a scripted finger.

#include <gtest/gtest.h>

#include <map>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/Platform.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/ToolInfo.h"
#include "game/forging/ToolsParent.h"
#include "game/model/BladeDirtyObject.h"
#include "tests/game/forging/ForgingFixture.h"
#include "tests/support/GestureLines.h"

namespace hs {
namespace {

constexpr int kMoveInFrames = 52;  // the blade slides under the grinder for a second

class GrindingTest : public testing::ForgingTest {
 protected:
  void SetUp() override {
    ForgingTest::SetUp();
    BuildLevel(LevelType::StandardStage);
    EnterStep(StepName::Grinding, {StepName::Pouring, StepName::Grinding, StepName::HandleMaking});
    blade()->MakeDirtyObjects(150);
    blade()->bladeDirtyObjsParent->gameObject()->SetActive(true);
    blade()->SetMetalHeatingPerone(1.f);
    GrindingZone* zone = stage->GrindingZone();
    step = zone->StartRoutine(zone->StepRoutine({}));
    Frames(kMoveInFrames);
  }

  ToolsParent* rig() const { return stage->nowToolsParent.Get(); }
  Vector2 centre() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

  size_t SimulatedBodies() const {
    size_t count = 0;
    for (const Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) count += body->enabled();
    return count;
  }

  RoutineHandle step;
};

TEST_F(GrindingTest, OnlyLumpsUnderTheDiscLoseLife) {
  // Where each lump lay: one knocked off flies away from the disc.
  std::map<const BladeDirtyObject*, std::pair<float, Vector3>> before;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects)
    before[lump.Get()] = {lump->nowGrindingHP, lump->transform()->position()};
  script.Press(nextFrame(), centre());
  Frames(10);  // held still: the grinder stays over the blade's middle
  const Vector3 disc = rig()->transform()->position();
  int worn = 0, untouched = 0;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects) {
    const auto& [life, at] = before[lump.Get()];
    const float lost = life - lump->nowGrindingHP;
    const float away = Flat(at, disc);
    if (away > GrindingZone::kGrindRadius + 0.1f) {
      EXPECT_EQ(lost, 0.f) << "a lump " << away << " away wore down";
      ++untouched;
    } else if (away < GrindingZone::kGrindRadius - 0.1f) {
      // Every frame held but the press frame, unless it came off first.
      EXPECT_TRUE(lump->isCastAway || lost > 8.5f * testing::SceneHarness::kDt) << lost;
      ++worn;
    }
  }
  EXPECT_GT(worn, 0);
  EXPECT_GT(untouched, 0);
}

// Once the grinder has sunk to grinding height it must still reach the lumps on the blade's top
// face; before, only the lumps it wore through on the way down came off, and the step never ended.
TEST_F(GrindingTest, GrinderAtGrindingHeightKnocksOffEveryLumpUnderIt) {
  const GrindingZone* zone = stage->GrindingZone();
  const Vector2 c = centre();
  script.Press(nextFrame(), c);
  Frames(150);  // held still until the grinder has sunk
  const Vector3 sunk = rig()->transform()->position();
  ASSERT_NEAR(sunk.y, zone->HeightMin(), 0.01f);
  // Along the blade onto lumps the grinder has not yet touched, staying at grinding height.
  script.Move(nextFrame(), c + Vector2(0.f, Screen::width() / stage->swipeSensitivity));
  Frames(50);  // longer than the longest grinding life
  const Vector3 disc = rig()->transform()->position();
  ASSERT_GT(Flat(disc, sunk), 0.9f);
  ASSERT_NEAR(disc.y, zone->HeightMin(), 0.01f);
  int under = 0;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects) {
    if (lump->isCastAway || Flat(lump->transform()->position(), disc) > GrindingZone::kGrindRadius - 0.1f)
      continue;
    ++under;
    ADD_FAILURE() << "a lump at height " << lump->transform()->position().y << " with life "
                  << lump->nowGrindingHP << " stayed under a grinder at " << disc.y;
  }
  EXPECT_EQ(under, 0);
}

TEST_F(GrindingTest, EndsAtNinetySixPercentNotOneLumpShort) {
  std::vector<Ref<BladeDirtyObject>>& lumps = blade()->dirtyObjects;
  ASSERT_EQ(lumps.size(), 150u);
  for (size_t i = 0; i < 143; ++i) lumps[i]->CastAway();  // 95.3 %
  Frames(200);
  EXPECT_TRUE(step.IsRunning());
  lumps[143]->CastAway();  // 96 %
  ASSERT_TRUE(RunToEnd(step, 100));
  EXPECT_FLOAT_EQ(blade()->MetalHeatingPerone(), 0.f);
  for (const Ref<BladeDirtyObject>& lump : lumps) {
    EXPECT_TRUE(lump->isCastAway);
    EXPECT_FLOAT_EQ(lump->MetalHeatingPerone(), 0.f);
  }
  EXPECT_EQ(rig()->nowToolInfo.Get(), nullptr);
}

TEST_F(GrindingTest, KnockedOffLumpsFallAsLooseBodiesOntoTheBench) {
  script.Press(nextFrame(), centre());
  Frames(60);
  int loose = 0;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects) {
    if (!lump->isCastAway) continue;
    ++loose;
    EXPECT_EQ(lump->transform()->parent(), stage->notImprotantEnv.Get());
    EXPECT_GT(lump->transform()->position().y, -0.3f) << "fell through the bench";
  }
  EXPECT_GT(loose, 0);
}

// A knocked-off lump does not collide with the blade (its thin triangles made every lump in flight
// dear): one let go just over the blade's top drops past it onto the mold below within half a
// second. Before, it sank through the blade slowly and rested on what lay between.
TEST_F(GrindingTest, AKnockedOffLumpDropsPastTheBladeOntoTheMold) {
  const Bounds over = blade()->meshRend->bounds();
  BladeDirtyObject* lump = blade()->dirtyObjects.front().Get();
  lump->CastAway();
  Frames(1);
  lump->transform()->SetPosition({over.center.x, over.max().y + 0.05f, over.center.z});
  lump->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
  Frames(25);
  const Vector3 at = lump->transform()->position();
  EXPECT_LT(at.y, over.min().y) << "held up by the blade";
  RaycastHit under;
  ASSERT_TRUE(Physics::Raycast(Ray(at, {0.f, -1.f, 0.f}), under, kInfinity,
                               ~LayerBit(lump->gameObject()->layer()), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(under.collider->gameObject(), stage->nowSwordSet->bladeMold->gameObject());
  EXPECT_LT(under.distance, 0.1f);
}

// Over the blade every held frame ticks (something lies under the disc) and the sparks fly; with
// the blade's collider gone they stop, while the bench under the disc still ticks.
TEST_F(GrindingTest, HeldOverTheCrustEveryFrameTicksAndSparksFlyOnlyOverTheBlade) {
  const ToolInfo* grinder = rig()->GetToolInfo(ToolName::Grinder);
  ASSERT_NE(grinder, nullptr);
  const ParticleSystem* sparks = grinder->specialObjs[1]->GetComponent<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  const int ticks = Haptics::tickCount();
  script.Press(nextFrame(), centre());
  Frames(1);  // the press only takes the anchor
  Frames(20);
  EXPECT_EQ(Haptics::tickCount() - ticks, 20);
  EXPECT_TRUE(sparks->isEmitting());

  blade()->ThisCol()->SetEnabled(false);
  blade()->bladeDirtyObjsParent->gameObject()->SetActive(false);
  Frames(10);
  EXPECT_EQ(Haptics::tickCount() - ticks, 30);
  EXPECT_FALSE(sparks->isEmitting());
}

TEST_F(GrindingTest, ReleasingLiftsAndTheNextTouchDragsFromWhereTheGrinderIs) {
  const float w = static_cast<float>(Screen::width());
  const float s = stage->swipeSensitivity;
  const Vector2 c = centre();
  script.Press(nextFrame(), c);
  Frames(1);
  script.Move(nextFrame(), c + Vector2(0.02f * w, 0.f));
  Frames(30);
  script.Release(nextFrame(), c + Vector2(0.02f * w, 0.f));
  Frames(1);
  const GrindingZone* zone = stage->GrindingZone();
  EXPECT_FLOAT_EQ(rig()->targetPos.y, zone->HeightMax());
  Frames(20);

  // A new touch far from the first one does not move the grinder by itself.
  const Vector2 second = c + Vector2(-0.2f * w, 0.1f * w);
  script.Press(nextFrame(), second);
  Frames(1);
  const Vector3 anchor = rig()->transform()->position();
  script.Move(nextFrame(), second + Vector2(0.01f * w, 0.f));
  Frames(1);
  EXPECT_NEAR(rig()->targetPos.x, anchor.x, 1e-4f);
  EXPECT_NEAR(rig()->targetPos.z, anchor.z + 0.01f * s, 1e-4f);
  EXPECT_FLOAT_EQ(rig()->targetPos.y, zone->HeightMin());
}

// A plain gesture list that knows nothing of the game, sweeps along the blade, cleans it.
TEST_F(GrindingTest, PlainSweepsAlongTheBladeCleanIt) {
  const auto lines = testing::ReadGestureLines(testing::GestureFile("grinding.gestures"), "Grinding");
  ASSERT_GT(lines.size(), 10u);
  constexpr float kWatchdogSeconds = 60.f;
  testing::ScheduleGestures(script, nextFrame(), lines, kWatchdogSeconds, kDt);
  for (int frames = 0; step.IsRunning() && frames < static_cast<int>(kWatchdogSeconds / kDt); ++frames)
    Frames(1);
  EXPECT_FALSE(step.IsRunning()) << "lumps left on the blade";
}

// A blade whose drawn shape lies away from its pivot, so that its bounds miss the zone's own spot:
// the grinder starts over the blade, and the first drag moves it.
class GrindingOffCentreBladeTest : public testing::ForgingTest {};

TEST_F(GrindingOffCentreBladeTest, TheGrinderStartsOverTheBladeAndTheDragMovesIt) {
  BuildLevel(LevelType::StandardStage);
  EnterStep(StepName::Grinding, {StepName::Pouring, StepName::Grinding, StepName::HandleMaking});
  Blade* b = blade();
  GameObject* shape = scene.CreateGameObject("Off-Centre Shape", b->transform());
  shape->transform()->SetLocalPosition({0.f, 0.f, 3.f});
  shape->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({0.6f, 0.1f, 2.f}));
  shape->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Toon));
  b->MakeDirtyObjects(150);
  b->bladeDirtyObjsParent->gameObject()->SetActive(true);
  b->meshRend = shape->GetComponent<MeshRenderer>();
  GrindingZone* zone = stage->GrindingZone();
  const RoutineHandle step = zone->StartRoutine(zone->StepRoutine({}));
  Frames(kMoveInFrames);
  ASSERT_TRUE(step.IsRunning());
  const Bounds bounds = b->meshRend->bounds();
  const Vector3 spot = zone->transform()->position();
  ASSERT_FALSE(bounds.Contains({spot.x, bounds.center.y, spot.z})) << "the old start lies off this blade";
  const Vector3 start = stage->nowToolsParent->transform()->position();
  EXPECT_TRUE(bounds.Contains({start.x, bounds.center.y, start.z}));

  const float w = static_cast<float>(Screen::width());
  const Vector2 c(w * 0.5f, Screen::height() * 0.5f);
  script.Press(nextFrame(), c);
  Frames(1);
  script.Move(nextFrame(), c + Vector2(0.f, 0.02f * w));
  Frames(1);
  const ToolsParent* rig = stage->nowToolsParent.Get();
  EXPECT_GT(glm::length(Vector2(rig->targetPos.x - start.x, rig->targetPos.z - start.z)), 0.1f)
      << "the drag moves the grinder";
}

// What grinding leaves behind costs the later frames nothing: the knocked-off lumps stop being
// simulated, as they come to rest and at the latest when the step ends, and stay where they lie.
TEST_F(GrindingTest, NoLooseLumpIsSimulatedOnceTheStepHasEnded) {
  const size_t bodies = SimulatedBodies();
  std::vector<Ref<BladeDirtyObject>>& lumps = blade()->dirtyObjects;
  for (size_t i = 0; i < 140; ++i) lumps[i]->CastAway();
  Frames(180);  // they land and most lie still while the step goes on
  ASSERT_TRUE(step.IsRunning());
  size_t settled = 0;
  for (size_t i = 0; i < 140; ++i) settled += lumps[i]->isSettled();
  EXPECT_GT(settled, 100u) << "lumps at rest are still simulated during the step";

  for (size_t i = 140; i < 144; ++i) lumps[i]->CastAway();  // 96 %: the blade is clean
  ASSERT_TRUE(RunToEnd(step, 200));
  EXPECT_EQ(SimulatedBodies(), bodies);
  std::map<const BladeDirtyObject*, Vector3> kept;
  for (const Ref<BladeDirtyObject>& lump : lumps) {
    EXPECT_EQ(lump->liveRoutineCount(), 0);
    if (!lump->gameObject()->activeInHierarchy()) continue;
    EXPECT_TRUE(lump->isSettled());
    EXPECT_FALSE(lump->ThisCol()->isTrigger()) << "settled lumps stay solid";
    kept[lump.Get()] = lump->transform()->position();
  }
  EXPECT_GT(kept.size(), lumps.size() / 2) << "lumps on the bench stay on it";
  Frames(60);
  for (const auto& [lump, at] : kept) EXPECT_EQ(lump->transform()->position(), at);
}

struct LooseLumpCase {
  const char* name;
  bool overBlade;     // above the blade's middle, or beside the blade over the bench
  float height;       // of the lump's centre above the surface under it
  bool staysVisible;  // settles in place; otherwise it is put away
};

class LooseLumpAtTheEndTest : public GrindingTest, public ::testing::WithParamInterface<LooseLumpCase> {};

TEST_P(LooseLumpAtTheEndTest, SettlesOnlyWhereItWillNotHangInTheAir) {
  const LooseLumpCase& c = GetParam();
  const Bounds bounds = blade()->meshRend->bounds();
  const Vector3 across = bounds.extents.x < bounds.extents.z ? Vector3(bounds.extents.x + 0.3f, 0.f, 0.f)
                                                             : Vector3(0.f, 0.f, bounds.extents.z + 0.3f);
  const Vector3 above = c.overBlade ? bounds.center : bounds.center + across;
  RaycastHit surface;
  ASSERT_TRUE(Physics::Raycast(Ray(above + Vector3(0.f, 3.f, 0.f), {0.f, -1.f, 0.f}), surface, 10.f,
                               kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  ASSERT_EQ(surface.collider == blade()->ThisCol(), c.overBlade);

  BladeDirtyObject* lump = blade()->dirtyObjects[0].Get();
  lump->CastAway();
  lump->transform()->SetPosition(surface.point + Vector3(0.f, c.height, 0.f));
  lump->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
  GrindingZone::SettleLooseLumps(*blade());
  EXPECT_EQ(lump->gameObject()->activeInHierarchy(), c.staysVisible);
  EXPECT_EQ(lump->isSettled(), c.staysVisible);
}

INSTANTIATE_TEST_SUITE_P(Places, LooseLumpAtTheEndTest,
                         ::testing::Values(LooseLumpCase{"OnTheBench", false, 0.03f, true},
                                           LooseLumpCase{"OnTheBlade", true, 0.03f, false},
                                           LooseLumpCase{"InTheAir", false, 0.5f, false}),
                         [](const ::testing::TestParamInfo<LooseLumpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hs
