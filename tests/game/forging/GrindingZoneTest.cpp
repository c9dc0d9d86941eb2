// The grinding step on the shipped game scene, with the blade as pouring leaves it: 150 lumps on
// a hot blade, driven by a scripted finger.

#include <gtest/gtest.h>

#include <map>

#include "engine/render/Screen.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/model/BladeDirtyObject.h"
#include "tests/game/forging/ForgingFixture.h"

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
    step = zone->StartRoutine(zone->StepRoutine());
    Frames(kMoveInFrames);
  }

  ToolsParent* rig() const { return stage->nowToolsParent.Get(); }
  Vector2 centre() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

  RoutineHandle step;
};

TEST_F(GrindingTest, OnlyLumpsUnderTheDiscLoseLife) {
  std::map<const BladeDirtyObject*, float> before;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects) before[lump.Get()] = lump->nowGrindingHP;
  script.Press(nextFrame(), centre());
  Frames(10);  // held still: the grinder stays over the blade's middle
  const Vector3 disc = rig()->transform()->position();
  int worn = 0, untouched = 0;
  for (const Ref<BladeDirtyObject>& lump : blade()->dirtyObjects) {
    const float lost = before[lump.Get()] - lump->nowGrindingHP;
    const float away = Flat(lump->transform()->position(), disc);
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

}  // namespace
}  // namespace hs
