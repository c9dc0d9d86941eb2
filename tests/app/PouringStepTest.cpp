// The pouring step in the game scene: the bowl tips and streams while the finger is down, and the
// bot's pouring strategy fills the mold until the step ends on its success test.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include "app/bot/Autoplay.h"
#include "app/bot/Finger.h"
#include "app/bot/PouringStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/forging/PouredDrops.h"
#include "game/forging/PouringZone.h"
#include "game/forging/ToolsParent.h"
#include "game/forging/WaterDrop.h"
#include "game/model/BladeMold.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/SwordSet.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/GameFixture.h"
#include "tests/support/GestureLines.h"

namespace hs::testing {
namespace {

class PouringStepTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(30);
    stage = StageManager::Instance();
    zone = stage->PouringZone();
    ASSERT_TRUE(zone);
    step = stage->StartRoutine(zone->StepRoutine({}));
    Frames(55);  // the bowl swings over the mold for a second
  }
  int Drops() const { return zone->waterDropParent->childCount(); }
  Transform* BowlTool() const { return stage->nowToolsParent->GetToolInfo(ToolName::Bowl)->transform(); }
  Vector2 Centre() const { return {Screen::width() * 0.5f, Screen::height() * 0.4f}; }

  StageManager* stage = nullptr;
  PouringZone* zone = nullptr;
  RoutineHandle step;
};

TEST_F(PouringStepTest, TheBowlTipsAndStreamsOnlyWhileHeldAfterHalfASecond) {
  ASSERT_TRUE(stage->waterDropCamera->enabled());
  ASSERT_TRUE(stage->waterDropCombinePlaneRender->enabled());
  ASSERT_EQ(stage->nowOreBowlInfo->transform()->parent(), BowlTool()) << "the bowl rides on the rig";
  const Vector2 at = Centre();
  script.Press(nextFrame(), at);
  Frames(20);  // 0.4 s: the bowl tips, nothing pours yet
  EXPECT_EQ(Drops(), 0);
  EXPECT_GT(Angle(BowlTool()->localRotation(), kIdentityRotation), 20.f);
  // The finger stays down through this small move, and the drops expected by 0.6 s show that
  // moving does not restart the half second.
  script.Move(nextFrame(), at + Vector2(0.f, 1.f));
  Frames(10);  // 0.6 s: three drops a frame since 0.5 s
  const int pouring = Drops();
  // Of the 30 frames held, about 5 lie past 0.5 s; asking for 4 frames' worth, 12 drops, leaves
  // one frame of slack.
  EXPECT_GE(pouring, 3 * 4);
  Frames(10);
  EXPECT_EQ(Drops() - pouring, 3 * 10) << "three drops every frame while held";
  EXPECT_NEAR(stage->nowToolsParent->targetPos.y, zone->HeightMin(), 1e-5f);

  script.Release(nextFrame(), at);
  Frames(1);
  EXPECT_NEAR(stage->nowToolsParent->targetPos.y, zone->HeightMax(), 1e-5f) << "lifted on release";
  const int released = Drops();
  Frames(90);
  // At most, not equal: drops already poured may disappear during these 90 frames.
  EXPECT_LE(Drops(), released) << "no stream without a finger";
  EXPECT_LT(Angle(BowlTool()->localRotation(), kIdentityRotation), 3.f) << "turned back upright";

  // A new press starts the half second again.
  script.Press(nextFrame(), at);
  // Taken before the frame that delivers the press; the 20 frames after it stop at 0.4 s, short of
  // pouring.
  const int before = Drops();
  Frames(20);
  EXPECT_LE(Drops(), before);
}

TEST_F(PouringStepTest, TheBotFillsTheMoldAndTheBladeComesOutHotInItsMetalColour) {
  bot::Finger finger(script);
  bot::PouringStrategy strategy;
  strategy.Begin();
  bot::BotContext context{scene, finger};
  // The metal takes the drops' depth while they pour and the plane's once they gather.
  const auto metalAtDropDepth = [&] {
    return stage->waterDropCombinePlaneRender->sharedMaterial()->GetFloat("_DropDepth") > 0.5f;
  };
  int frames = 0, pouredAtDropDepth = 0, gatheredAtDropDepth = 0;
  for (; step.IsRunning() && frames < 60 * 60; ++frames) {
    finger.SetFrame(nextFrame());
    if (frames < 60 * 40) strategy.Play(context);
    Frames(1);
    const bool gathering =
        Drops() > 0 &&
        zone->waterDropParent->GetChild(0)->GetComponent<WaterDrop>()->nowMoveRoutine.IsRunning();
    (gathering ? gatheredAtDropDepth : pouredAtDropDepth) += Drops() > 0 && metalAtDropDepth();
  }
  EXPECT_GT(pouredAtDropDepth, 0);
  EXPECT_EQ(gatheredAtDropDepth, 0);
  ASSERT_FALSE(step.IsRunning()) << "the mold never filled: "
                                 << stage->nowSwordSet->blade->WaterFilledPerone();
  EXPECT_TRUE(log.Contains("ㅇㅓ디냐 5"));
  const Blade* blade = stage->nowSwordSet->blade.Get();
  EXPECT_FLOAT_EQ(blade->MetalHeatingPerone(), 1.f);
  EXPECT_TRUE(blade->meshRend->enabled());
  const Ore* ore = stage->nowSwordSet->PairedOre();
  ASSERT_TRUE(ore);
  EXPECT_EQ(blade->MetalColor(), ore->SharedMetalColor());
  EXPECT_FALSE(blade->waterDetectorParent->gameObject()->activeSelf());
  EXPECT_FALSE(stage->waterDropCamera->enabled());
  EXPECT_FALSE(stage->waterDropCombinePlaneRender->enabled());
  Frames(1);
  EXPECT_EQ(Drops(), 0);
}

// Held still over the cavity, the stream lands on the rig's point, which the finger steers, and
// stays in the mold instead of splashing over the bench.
TEST_F(PouringStepTest, TheStreamLandsOnTheRigsPointInsideTheMold) {
  const Vector2 at = Centre();
  script.Press(nextFrame(), at);
  Frames(1);
  script.Move(nextFrame(), at + Vector2(0.f, 1.f));
  Frames(100);
  const Vector3 rig = stage->nowToolsParent->transform()->position();
  const Bounds mold = stage->nowSwordSet->bladeMold->meshRend->bounds();
  Vector3 sum(0.f);
  int landed = 0, outside = 0;
  for (int i = 0; i < Drops(); ++i) {
    const WaterDrop* drop = zone->waterDropParent->GetChild(i)->GetComponent<WaterDrop>();
    if (!drop->waterCollisionCompleted) continue;
    const Vector3 p = drop->transform()->position();
    sum += p;
    ++landed;
    outside += p.x < mold.min().x || p.x > mold.max().x || p.z < mold.min().z || p.z > mold.max().z;
  }
  ASSERT_GT(landed, 100);
  const Vector3 mean = sum / static_cast<float>(landed);
  EXPECT_LT(glm::length(Vector2(mean.x - rig.x, mean.z - rig.z)), 0.3f)
      << "lands at " << mean.x << ", " << mean.z << " with the rig at " << rig.x << ", " << rig.z;
  EXPECT_LE(outside, landed / 50) << "of " << landed << " drops landed beside the mold";
}

// The fill gauge on the step page follows the mold's fill towards the 95 % that counts as full.
TEST_F(PouringStepTest, TheGaugeShowsTheFillTowardsFull) {
  const SimpleGaugeBar* gauge = UIManager::Instance()->pouringGaugeBar.Get();
  ASSERT_TRUE(gauge);
  const auto& page = stage->GetStepPlan(StepName::Pouring)->sceneObjects;
  EXPECT_NE(std::find(page.begin(), page.end(), Ref<GameObject>(gauge->gameObject())), page.end())
      << "on the pouring step's page";
  EXPECT_FLOAT_EQ(gauge->targetPerone, 0.f);
  bot::Finger finger(script);
  bot::PouringStrategy strategy;
  strategy.Begin();
  bot::BotContext context{scene, finger};
  const Blade* blade = stage->nowSwordSet->blade.Get();
  for (int frames = 0; blade->WaterFilledPerone() < 0.5f && frames < 60 * 30; ++frames) {
    finger.SetFrame(nextFrame());
    strategy.Play(context);
    Frames(1);
  }
  // The finger lifts, so the fill stands still while the gauge takes it up.
  finger.SetFrame(nextFrame());
  finger.Release();
  Frames(5);
  EXPECT_NEAR(gauge->targetPerone, blade->WaterFilledPerone() / PouringZone::kFullPerone, 0.03f);
}

// A plain gesture list that knows nothing of the game, a slow left-right sweep over the mold
// drifting along it, fills the mold within a minute.
TEST_F(PouringStepTest, APlainSweepOverTheMoldFillsIt) {
  const auto lines = testing::ReadGestureLines(testing::GestureFile("pouring.gestures"), "Pouring");
  ASSERT_GT(lines.size(), 10u);
  constexpr float kWatchdogSeconds = 60.f;
  testing::ScheduleGestures(script, nextFrame(), lines, kWatchdogSeconds, kDt);
  for (int frames = 0; step.IsRunning() && frames < static_cast<int>(kWatchdogSeconds / kDt); ++frames)
    Frames(1);
  EXPECT_FALSE(step.IsRunning()) << "the sweep filled the mold to "
                                 << stage->nowSwordSet->blade->WaterFilledPerone();
}

// Wherever the drag may take it, pouring or hovering, the bowl and its mount keep clear of the
// room's props and the other steps' props beside the mold.
TEST_F(PouringStepTest, TheBowlsReachIsClearOfEveryProp) {
  std::vector<const MeshRenderer*> props;
  const auto isUnder = [](const Transform* t, const char* name) {
    for (; t; t = t->parent())
      if (t->gameObject()->name().rfind(name, 0) == 0) return true;
    return false;
  };
  for (const MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    const Transform* t = r->transform();
    if (isUnder(t, "Anvil") || isUnder(t, "Brazier") || isUnder(t, "Ore Crate") ||
        isUnder(t, "Coating Pot") || isUnder(t, "Zone : Sorting"))
      props.push_back(r);
  }
  ASSERT_GT(props.size(), 10u);
  ToolsParent* rig = stage->nowToolsParent.Get();
  std::vector<const MeshRenderer*> bowl;
  for (const MeshRenderer* r : rig->gameObject()->GetComponentsInChildren<MeshRenderer>())
    if (r->enabled() && isUnder(r->transform(), "Bowl Mount")) bowl.push_back(r);
  ASSERT_FALSE(bowl.empty());
  const Bounds reach = stage->nowSwordSet->blade->meshRend->bounds();
  const float m = PouringZone::kForgiveBoundaryLength;
  for (float x : {reach.min().x - m, reach.center.x, reach.max().x + m})
    for (float z : {reach.min().z - m, reach.center.z, reach.max().z + m})
      for (float y : {zone->HeightMin(), zone->HeightMax()})
        for (const Quaternion& tilt : {PouringZone::RotMin(), PouringZone::RotMax()}) {
          rig->SetTargetPos({x, y, z}, false);
          BowlTool()->SetLocalRotation(tilt);
          for (const MeshRenderer* part : bowl) {
            const Transform* t = part->transform();
            for (const Vector3& v : part->drawnMesh()->vertices()) {
              const Vector3 p = t->TransformPoint(v);
              for (const MeshRenderer* prop : props)
                EXPECT_FALSE(prop->bounds().Contains(p))
                    << part->gameObject()->name() << " reaches into " << prop->gameObject()->name()
                    << " with the rig at " << x << ", " << y << ", " << z;
            }
          }
        }
}

// The bot plays the level up to its pouring step; there the finger goes down on the table and stays
// still: the bowl pours on one spot for good, three drops a frame piling up there, and their count
// must not become the physics world's.
class HeldStillPourTest : public GameTest {
 protected:
  class HoldStill final : public bot::Strategy {
   public:
    void Play(bot::BotContext& bot) override {
      if (!bot.finger.isDown()) bot.finger.Press({Screen::width() * 0.5f, Screen::height() * 0.3f});
    }
  };

  void SetUp() override {
    GameTest::SetUp();
    bot::StrategyBook book = bot::DefaultStrategies();
    book.steps[StepName::Pouring] = std::make_unique<HoldStill>();
    autoplay = std::make_unique<bot::Autoplay>(script, std::move(book), bot::Autoplay::Limits{});
    player = [this] { autoplay->Think(scene); };
  }
  void TearDown() override { player = nullptr; }

  bool RunUntilPouring() {
    for (int i = 0; i < 20000; ++i) {
      const StageManager* stage = StageManager::Instance();
      if (game->SceneEquals(SceneName::InGame) && stage && stage->nowStepPlan &&
          stage->NowStepName() == StepName::Pouring)
        return true;
      Frames(1);
    }
    return false;
  }

  std::unique_ptr<bot::Autoplay> autoplay;
};

TEST_F(HeldStillPourTest, KeepsTheSimulatedDropsWithinTheirCapsWhileThePuddleGrows) {
  ASSERT_TRUE(RunUntilPouring());
  const StageManager* stage = StageManager::Instance();
  const PouringZone* zone = stage->PouringZone();
  const Transform* parent = zone->waterDropParent.Get();
  const int maxFrozen = PouredDrops(stage->nowSwordSet->bladeMold->meshRend->bounds(),
                                    stage->nowSwordSet->blade->waterDetectors)
                            .maxFrozen();
  struct Count {
    int drops = 0, falling = 0, frozen = 0;
  };
  auto count = [&] {
    Count c{parent->childCount()};
    for (int i = 0; i < c.drops; ++i) {
      const WaterDrop* drop = parent->GetChild(i)->GetComponent<WaterDrop>();
      if (drop->IsSimulated()) ++(drop->ThisRb()->isKinematic() ? c.frozen : c.falling);
    }
    return c;
  };
  std::vector<Count> seconds;
  for (int second = 0; second < 30; ++second) {
    Frames(50);
    seconds.push_back(count());
  }
  ASSERT_EQ(stage->NowStepName(), StepName::Pouring) << "poured on one spot, the mold does not fill";
  for (const Count& c : seconds) {
    EXPECT_LE(c.falling, PouredDrops::kMaxFalling);
    EXPECT_LE(c.frozen, maxFrozen);
  }
  // Over the last ten seconds 1,500 drops were spilt: the puddle keeps what it shows (its oldest
  // drops go once it holds its most), while the metal that the physics world holds grows by a few
  // at most.
  const Count& mid = seconds[19];
  const Count& end = seconds.back();
  EXPECT_GT(end.falling, 0) << "still pouring";
  EXPECT_GE(end.drops, mid.drops);
  EXPECT_LE(end.drops, PouredDrops::kMaxRetired + PouredDrops::kMaxFalling + maxFrozen);
  EXPECT_LT(end.frozen - mid.frozen, 150);
}

}  // namespace
}  // namespace hs::testing
