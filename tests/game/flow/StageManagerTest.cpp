// The stage on the shipped game scene: the level build, the step sequence with its waits and HUD
// statuses, the map styles and the zones' lifetime.

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "engine/render/LineRenderer.h"
#include "game/forging/CarvingZone.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"
#include "tests/support/BotPlayer.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

using testing::ExpectVec;
using testing::GameTest;

class StageTest : public GameTest {
 protected:
  StageManager* stage() const { return StageManager::Instance(); }
  SimpleProgressBar* bar() const { return UIManager::Instance()->stepProgressBar.Get(); }
  // Rebuilds the level at StageSelect as a mission of `type` would have it.
  void BuildLevel(LevelType type) {
    MissionManager* missions = MissionManager::Instance();
    missions->nowMissionLevelType = type;
    *missions->nowMissionTarget() = missions->GetRandomMissionTarget(type);
    stage()->ConsistMap();
  }
  // Steps until a log line contains `text`; the scene time then, or -1 after `limit` frames.
  // The compliment shown last, while it shows.
  static GameObject* NewestCompliment() {
    const Transform* spawn = UIManager::Instance()->complimentSpawnTr.Get();
    const int count = spawn->childCount();
    return count > 0 ? spawn->GetChild(count - 1)->gameObject() : nullptr;
  }
  double TimeOf(const std::string& text, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (log.Contains(text)) return scene.time().time;
      Frames(1);
    }
    return -1.0;
  }
};

TEST_F(StageTest, StageSelectBuildsTheLevelOfTheSlot) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_TRUE(log.Contains(
      "stage: level at slot 0 (StandardStage) plays SwordSelect, Carving, Melting, Pouring, HandleMaking, "
      "BladeCoating, Wielding"));
  // Every step plan, played or not, has a fresh zone under its spawn point.
  for (const Ref<StepPlan>& plan : stage()->stepPlans) {
    ASSERT_TRUE(plan->nowZoneObj) << ToString(plan->stepName);
    EXPECT_EQ(plan->nowZoneObj->transform()->parent(), plan->spawnTr.Get());
    ExpectVec(plan->nowZoneObj->transform()->localPosition(), Vector3(0.f));
  }
  ASSERT_NE(stage()->CarvingZone(), nullptr);
  EXPECT_NE(stage()->PinataWieldingZone(), nullptr);
  // The sword set lies on the carving spawn point, its answer line hidden on a standard stage.
  const SwordSet* sword = stage()->nowSwordSet.Get();
  ASSERT_NE(sword, nullptr);
  EXPECT_TRUE(sword->gameObject()->activeInHierarchy());
  ExpectVec(sword->transform()->position(), stage()->CarvingZone()->swordSetSpawnTr->position());
  ASSERT_NE(sword->LineRendOnMold_answer(), nullptr);
  EXPECT_FALSE(sword->LineRendOnMold_answer()->gameObject()->activeSelf());
  // The step bar has an icon per step, all hidden until the level starts.
  ASSERT_EQ(bar()->nowIconPlans.size(), 7u);
  for (const IconPlan& plan : bar()->nowIconPlans)
    EXPECT_EQ(plan.inst_icon->status(), IconStatusName::Disappeared);
}

TEST_F(StageTest, TheSlotAfterTheCycleIsTheFirstAgain) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  DataController::Instance()->SetLevelProgressIndex_LOCAL(HudLevelProgressBar()->SlotCount());
  log.Clear();
  BuildLevel(LevelType::BonusStage);  // a bonus mission at slot 0 still plays slot 0's short list
  EXPECT_TRUE(
      log.Contains("stage: level at slot 0 (BonusStage) plays SwordSelect, Carving, Melting, Pouring, "
                   "HandleMaking, BladeCoating, Wielding"));
}

TEST_F(StageTest, SpecialAndBonusStagesKeepTheAnswerLineAndWearTheirMap) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  const struct {
    LevelType type;
    MapName map;
    bool answerShown;
  } cases[] = {{LevelType::StandardStage, MapName::WoodStyleMap, false},
               {LevelType::SpecialStage, MapName::RockStyleMap, true},
               {LevelType::BonusStage, MapName::GoldStyleMap, true}};
  for (const auto& c : cases) {
    BuildLevel(c.type);
    Frames(1);
    for (const MapPlan& plan : stage()->mapPlans)
      EXPECT_EQ(plan.mapObj->activeSelf(), plan.mapName == c.map) << ToString(c.type);
    EXPECT_EQ(stage()->nowSwordSet->LineRendOnMold_answer()->gameObject()->activeSelf(), c.answerShown)
        << ToString(c.type);
  }
  stage()->ChangeMap(static_cast<LevelType>(7));  // anything else: wood
  for (const MapPlan& plan : stage()->mapPlans)
    EXPECT_EQ(plan.mapObj->activeSelf(), plan.mapName == MapName::WoodStyleMap);
}

TEST_F(StageTest, EveryBuildReplacesTheZonesAndTheSwordSetWithoutLeaking) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  BuildLevel(LevelType::StandardStage);
  Frames(1);
  const size_t objects = scene.objectCount();
  ObjectId lastZone = stage()->GetStepPlan(StepName::Carving)->nowZoneObj->id();
  for (int level = 0; level < 50; ++level) {
    BuildLevel(LevelType::StandardStage);
    Frames(1);
    const StepPlan* carving = stage()->GetStepPlan(StepName::Carving);
    EXPECT_NE(carving->nowZoneObj->id(), lastZone);
    lastZone = carving->nowZoneObj->id();
    for (const Ref<StepPlan>& plan : stage()->stepPlans) EXPECT_EQ(plan->spawnTr->childCount(), 1);
  }
  EXPECT_EQ(scene.objectCount(), objects);
}

TEST_F(StageTest, StepsPlayInOrderWithTheirIconsAndWaits) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  Frames(60);
  // When a zone's routine ends, its icon is still the target; the bar shows for every step but the
  // last, whose icon stays hidden with it rather than standing alone over the step.
  struct During {
    std::string step;
    IconStatusName icon;
    bool barShown;
  };
  std::vector<During> during;
  const int sink = Log::AddSink([&](LogLevel, std::string_view text) {
    constexpr std::string_view kPrefix = "stage: step ";
    if (text.rfind(kPrefix, 0) != 0 || text.find(" ends") == std::string_view::npos) return;
    const std::string step(text.substr(kPrefix.size(), text.find(" ends") - kPrefix.size()));
    const StepName name = *ParseEnum<StepName>(step);
    during.push_back({step, bar()->GetIconPlan(name)->inst_icon->status(), bar()->background->isOn});
  });
  MissionManager::Instance()->OnClickedMissionAccept();
  testing::BotPlayer bot(*this);  // carving needs a finger on the mold
  const std::vector<StepName> steps = stage()->nowSelectedStepNames;
  ASSERT_EQ(steps.size(), 7u);
  std::vector<double> begins, ends;
  size_t compliments = 0;  // shown one by one: each fades away after a while
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string name = ToString(steps[i]);
    const Ref<GameObject> newestBefore = NewestCompliment();
    begins.push_back(TimeOf("stage: step " + name + " begins"));
    ASSERT_GE(begins.back(), 0.0) << name;
    EXPECT_EQ(stage()->NowStepName(), steps[i]);
    ends.push_back(TimeOf("stage: step " + name + " ends"));
    ASSERT_GE(ends.back(), 0.0) << name;
    Frames(1);
    const GameObject* newest = NewestCompliment();
    const bool complimented = newest && newest != newestBefore.Get();
    EXPECT_EQ(complimented, stage()->GetStepPlan(steps[i])->useComplimentMent) << name;
    compliments += complimented;
    const bool lastStep = i + 1 == steps.size();
    EXPECT_EQ(bar()->GetIconPlan(steps[i])->inst_icon->status(),
              lastStep ? IconStatusName::Disappeared : IconStatusName::Cleared)
        << name;
    if (i + 1 < steps.size()) {
      EXPECT_EQ(bar()->GetIconPlan(steps[i + 1])->inst_icon->status(), IconStatusName::NotClearedYet);
    }
  }
  Log::RemoveSink(sink);
  ASSERT_EQ(during.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(during[i].step, ToString(steps[i]));
    EXPECT_EQ(during[i].icon, i + 1 < steps.size() ? IconStatusName::TargetIcon : IconStatusName::Disappeared)
        << during[i].step;
    EXPECT_EQ(during[i].barShown, i + 1 < steps.size()) << during[i].step;
  }
  // Each step waits 0.7 s after its routine, with or without a compliment (SwordSelect has none).
  for (size_t i = 1; i < begins.size(); ++i) EXPECT_NEAR(begins[i] - ends[i - 1], 0.7, 0.021) << i;
  EXPECT_EQ(compliments, static_cast<size_t>(std::count_if(steps.begin(), steps.end(), [&](StepName s) {
              return stage()->GetStepPlan(s)->useComplimentMent;
            })));

  // After the last wait every step object hides and the clear burst plays for a second.
  // The steps leave their leftovers there too (the cutting part, wrong ores): the burst comes last.
  const double last = ends.back();
  const int leftovers = stage()->notImprotantEnv->childCount();
  for (int i = 0; i < 1000 && stage()->notImprotantEnv->childCount() == leftovers; ++i) Frames(1);
  EXPECT_NEAR(scene.time().time - last, 0.7, 0.021);
  const Transform* burst = stage()->notImprotantEnv->GetChild(leftovers);
  ExpectVec(burst->position(), stage()->clearParticlePosition);
  ExpectVec(burst->localScale(), Vector3(stage()->clearParticleScale));
  for (const Ref<GameObject>& o : stage()->allSceneObjects().objects())
    EXPECT_FALSE(o->activeSelf()) << o->name();
  const double clear = scene.time().time;
  EXPECT_NEAR(TimeOf("step : LevelClear에 들어왔습니다") - clear, 1.0, 0.021);
}

// A step routine is its zone's own: a zone destroyed while its step runs takes the routine along
// (it never reaches its end), and the stage goes on with the next step after its usual wait.
TEST_F(StageTest, AZoneDestroyedMidStepEndsItsStepAndTheLevelGoesOn) {
  struct Case {
    StepName step;
    const char* stepEndLine;  // what the zone logs once its step is played out
  };
  // Pouring comes last: a level whose pour was cut short cannot be finished.
  const Case cases[] = {{StepName::Carving, "carving: the outline is cut"},
                        {StepName::Melting, "melting: the bowl is full"},
                        {StepName::Wielding, "wielding: every dummy is cut"},
                        {StepName::Pouring, "다음스텝 Grinding"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.step));
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(60);
    log.Clear();
    MissionManager::Instance()->OnClickedMissionAccept();
    testing::BotPlayer bot(*this);
    const std::vector<StepName> steps = stage()->nowSelectedStepNames;
    const auto at = std::find(steps.begin(), steps.end(), c.step);
    ASSERT_NE(at, steps.end());
    const std::string name = ToString(c.step);
    ASSERT_GE(TimeOf("stage: step " + name + " begins", 20000), 0.0);
    Frames(30);  // the step is under way
    Destroy(stage()->StepZoneObject(c.step));
    const double ends = TimeOf("stage: step " + name + " ends", 5);
    ASSERT_GE(ends, 0.0) << "the stage waited on for a destroyed zone";
    EXPECT_FALSE(log.Contains(c.stepEndLine));
    if (at + 1 != steps.end()) {
      const double next = TimeOf("stage: step " + std::string(ToString(*(at + 1))) + " begins");
      EXPECT_NEAR(next - ends, 0.7, 0.021);
    } else {
      EXPECT_GE(TimeOf("step : LevelClear에 들어왔습니다"), 0.0);
    }
    EXPECT_FALSE(log.Contains(c.stepEndLine));
    if (&c != &cases[std::size(cases) - 1]) {
      ASSERT_TRUE(RunUntil(SceneName::StageSelect, 20000));
    }
  }
}

TEST_F(StageTest, NeighbouringStepPlansEndAtTheListsEnds) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  StageManager* s = stage();
  s->MakeStepPlan(StepName::SwordSelect);
  EXPECT_EQ(s->GetNextStepPlan(-1), nullptr);
  EXPECT_EQ(s->GetNextStepPlan(1)->stepName, StepName::Carving);
  s->MakeStepPlan(StepName::Melting);  // slot 0 has no sorting: carving comes before
  EXPECT_EQ(s->GetNextStepPlan(-1)->stepName, StepName::Carving);
  EXPECT_EQ(s->GetNextStepPlan(1)->stepName, StepName::Pouring);
  s->MakeStepPlan(StepName::Wielding);
  EXPECT_EQ(s->GetNextStepPlan(1), nullptr);
  // Only the current step's objects show.
  for (const Ref<GameObject>& o : s->allSceneObjects().objects()) {
    const auto& shown = s->nowStepPlan->sceneObjects;
    EXPECT_EQ(o->activeSelf(), std::find(shown.begin(), shown.end(), o) != shown.end()) << o->name();
  }
}

}  // namespace
}  // namespace hs
