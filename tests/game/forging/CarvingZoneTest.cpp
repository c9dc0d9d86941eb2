// The carving step on the shipped game scene: the level is built at StageSelect and the step's
// routine is run on the stage as the level would run it, with the pointer pressed and released
// through the scripted input.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/Platform.h"
#include "game/anim/SimpleAnim.h"
#include "game/forging/CarvingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/model/SwordSet.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/GameFixture.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

constexpr Vector2 kFinger{270.f, 300.f};
constexpr int kStartFrames = 50;  // the step's first second, before the laser takes input

class CarvingTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    stage = StageManager::Instance();
    zone = stage->CarvingZone();
    gauge = UIManager::Instance()->drawingGaugeBar.Get();
    gauge->gameObject()->SetActive(true);  // the step's page, as the level shows it
    holdToCut = TutorialManager::Instance()->GetTutorialPlan(TutorialMent::HoldToCut)->tutorialAnim.Get();
    ticksAtStart = Haptics::tickCount();
    routine = stage->StartRoutine(zone->StepRoutine({}));
    Frames(kStartFrames);
  }

  // The pointer goes down in the next frame and stays down for `frames` frames.
  void Hold(int frames) {
    if (!down) script.Press(nextFrame(), kFinger);
    down = true;
    Frames(frames);
  }
  // The pointer comes up in the next frame and stays up for `frames` frames.
  void Lift(int frames) {
    if (down) script.Release(nextFrame(), kFinger);
    down = false;
    Frames(frames);
  }
  Vector3 AnswerPoint(int i) const {
    const LineRenderer* answer = zone->lineRendOnMold_answer.Get();
    return answer->transform()->TransformPoint(answer->GetPosition(i));
  }
  const SwordSet* sword() const { return stage->nowSwordSet.Get(); }

  StageManager* stage = nullptr;
  CarvingZone* zone = nullptr;
  SimpleGaugeBar* gauge = nullptr;
  SimpleAnim* holdToCut = nullptr;
  RoutineHandle routine;
  bool down = false;
  int ticksAtStart = 0;
};

TEST_F(CarvingTest, StartSelectsTheLaserAboveTheFirstPointAndShowsThePrompt) {
  EXPECT_TRUE(routine.IsRunning());
  ToolsParent* rig = stage->nowToolsParent.Get();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->nowToolInfo.Get(), rig->GetToolInfo(ToolName::Laser));
  EXPECT_EQ(rig->GetToolInfo(ToolName::Laser)->transform()->localScale().x, 1.f);
  Vector3 above = AnswerPoint(0);
  above.y = zone->HeightMax();
  testing::ExpectVec(rig->transform()->position(), above);
  EXPECT_TRUE(holdToCut->isOn);
  EXPECT_EQ(gauge->targetPerone, 0.f);
  ASSERT_TRUE(zone->lineOnMold);
  EXPECT_EQ(zone->lineOnMold->transform()->parent(), sword()->transform());
  EXPECT_GE(zone->posCount, 2);
}

struct Segment {
  bool held;
  int frames;
};

struct ProgressCase {
  const char* what;
  std::vector<Segment> segments;
  float progress;  // held seconds past each hold's 0.3 s delay
};

// Each hold gives (frames - 15) x 0.02 s of progress: its first 0.3 s only lower the laser.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.what; }

class CarvingProgressTest : public CarvingTest, public ::testing::WithParamInterface<ProgressCase> {};

std::vector<Segment> Taps() {
  std::vector<Segment> taps;
  for (int i = 0; i < 10; ++i) taps.insert(taps.end(), {{true, 10}, {false, 5}});
  return taps;
}

INSTANTIATE_TEST_SUITE_P(
    Holds, CarvingProgressTest,
    ::testing::Values(ProgressCase{"taps shorter than the delay never advance", Taps(), 0.f},
                      ProgressCase{"one hold of two seconds", {{true, 100}}, 1.7f},
                      ProgressCase{"a release pauses and the next hold resumes after its own delay",
                                   {{true, 100}, {false, 20}, {true, 60}},
                                   2.6f},
                      ProgressCase{
                          "released at 4.9 s, resumed", {{true, 260}, {false, 30}, {true, 16}}, 4.92f}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return "Case" + std::to_string(info.index); });

TEST_P(CarvingProgressTest, ProgressCountsHeldTimeAfterTheDelayAndPausesOnRelease) {
  const ProgressCase& c = GetParam();
  SCOPED_TRACE(c.what);
  int heldFrames = 0;
  for (const Segment& s : c.segments) {
    s.held ? Hold(s.frames) : Lift(s.frames);
    heldFrames += s.held ? s.frames : 0;
  }
  EXPECT_NEAR(zone->laserProgressAccumTime, c.progress, 0.021f * static_cast<float>(c.segments.size()));
  const int expectedIndex = static_cast<int>(static_cast<float>(zone->posCount - 1) *
                                             (zone->laserProgressAccumTime / zone->laserProgresstotalTime));
  EXPECT_EQ(zone->posIndex, expectedIndex);
  EXPECT_FLOAT_EQ(gauge->targetPerone,
                  static_cast<float>(zone->posIndex) / static_cast<float>(zone->posCount - 1));
  EXPECT_EQ(Haptics::tickCount() - ticksAtStart, heldFrames);  // every held frame ticks, the delay too
  // The laser sits on the mold while held and hovers while the finger is up.
  const ToolsParent* rig = stage->nowToolsParent.Get();
  EXPECT_EQ(rig->targetPos.y, down ? CarvingZone::kLaserHeldHeight : CarvingZone::kLaserUpHeight);
  EXPECT_EQ(holdToCut->isOn, !down);
  // The cut line holds the points the laser reached, the last where it stands now.
  const LineRenderer* cut = zone->lineOnMold.Get();
  EXPECT_TRUE(cut->gameObject()->activeSelf());
  ASSERT_GE(cut->positionCount(), 1);
  EXPECT_LE(cut->positionCount(), zone->posIndex + 1);
  Vector3 expected = AnswerPoint(zone->posIndex);
  expected.y = CarvingZone::kCutLineHeight;
  testing::ExpectVec(cut->GetPosition(cut->positionCount() - 1), expected);
  EXPECT_TRUE(routine.IsRunning());
}

// A release that lands on the frame that would have completed the cut holds it back; the cut
// completes once the finger has been down past the delay again.
TEST_F(CarvingTest, AReleaseOnTheLastFramePausesTheCutUntilTheNextHold) {
  Hold(1);
  while (zone->laserProgressAccumTime + 0.02f <= zone->laserProgresstotalTime) Frames(1);
  const float before = zone->laserProgressAccumTime;
  Lift(1);
  EXPECT_EQ(zone->laserProgressAccumTime, before);
  EXPECT_FALSE(sword()->bladeCuttingPart->isCastAwayed);
  EXPECT_TRUE(holdToCut->isOn);
  Hold(15);  // the delay again: no progress yet
  EXPECT_EQ(zone->laserProgressAccumTime, before);
  Hold(2);
  EXPECT_GT(zone->laserProgressAccumTime, zone->laserProgresstotalTime);
  EXPECT_FALSE(holdToCut->isOn);
}

TEST_F(CarvingTest, CompletionThrowsTheCuttingPartAwayAndPutsTheLaserAway) {
  BladeCuttingPart* part = sword()->bladeCuttingPart.Get();
  const Vector3 partStart = part->transform()->position();
  Hold(1);
  while (zone->laserProgressAccumTime <= zone->laserProgresstotalTime) Frames(1);
  const double completed = scene.time().time;
  Lift(1);  // lifting after the cut changes nothing: the prompt stays off
  EXPECT_FALSE(holdToCut->isOn);
  for (int i = 0; i < 200 && routine.IsRunning(); ++i) Frames(1);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_NEAR(scene.time().time - completed, 1.5, 0.05);  // 0.5 s, then the finish and 1 s

  EXPECT_FALSE(zone->lineRendOnMold_answer->gameObject()->activeSelf());
  EXPECT_FALSE(zone->lineOnMold->gameObject()->activeSelf());
  EXPECT_EQ(gauge->targetPerone, 1.f);
  const ToolsParent* rig = stage->nowToolsParent.Get();
  EXPECT_EQ(rig->targetPos.y, CarvingZone::kRigAwayHeight);
  EXPECT_FALSE(rig->nowToolInfo);
  EXPECT_EQ(rig->GetToolInfo(ToolName::Laser)->transform()->localScale().x, 0.f);
  EXPECT_FALSE(rig->GetToolInfo(ToolName::Laser)->isActive);
  // The cut-out part left the mold on a body of its own, flung up and back.
  EXPECT_TRUE(part->isCastAwayed);
  EXPECT_EQ(part->GetComponent<Collider>(), nullptr);
  ASSERT_NE(part->GetComponent<Rigidbody>(), nullptr);
  EXPECT_LT(part->transform()->position().z, partStart.z - 0.5f);
  EXPECT_TRUE(sword()->bladeMold->col->enabled());  // the mold stays, open for pouring
  // Out of sight below, the part is switched off rather than falling for the rest of the level.
  for (int i = 0; i < 300 && part->gameObject()->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(part->gameObject()->activeSelf());
  EXPECT_LT(part->transform()->position().y, partStart.y - BladeCuttingPart::kGoneDepth);
  EXPECT_GT(part->transform()->position().y, partStart.y - 2.f * BladeCuttingPart::kGoneDepth);
}

}  // namespace
}  // namespace hs
