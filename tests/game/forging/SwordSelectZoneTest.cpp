// The sword select step on the shipped game scene and its blade list: which stages open the list,
// which prompts show, and that the step waits for Next.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/LineRenderer.h"
#include "game/anim/SimpleAnim.h"
#include "game/forging/SwordSelectZone.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/GameFixture.h"

namespace hs {
namespace {

struct SelectCase {
  const char* what;
  LevelType levelType;
  int playCount;
  bool waits;      // the list opens and the step waits for Next
  bool mentOn;     // ChooseYourBladeMent while waiting
  bool finger1On;  // ChooseYourBladeFinger1 while waiting
};

void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.what; }

class SwordSelectTest : public testing::GameTest, public ::testing::WithParamInterface<SelectCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    list = UIManager::Instance()->GetItemScrollViewPlan(ItemType::SwordSet)->itemScrollView.Get();
    for (TutorialMent ment : {TutorialMent::ChooseYourBladeMent, TutorialMent::ChooseYourBladeFinger1,
                              TutorialMent::ChooseYourBladeFinger2})
      prompts.push_back(NewGameObject(std::string("Prompt ") + std::to_string(static_cast<int>(ment)))
                            ->AddComponent<SimpleAnim>());
    TutorialManager::Instance()->tutorialPlans = {{TutorialMent::ChooseYourBladeMent, prompts[0]},
                                                  {TutorialMent::ChooseYourBladeFinger1, prompts[1]},
                                                  {TutorialMent::ChooseYourBladeFinger2, prompts[2]}};
  }

  ItemScrollView* list = nullptr;
  std::vector<SimpleAnim*> prompts;
};

INSTANTIATE_TEST_SUITE_P(
    Stages, SwordSelectTest,
    ::testing::Values(SelectCase{"first standard level", LevelType::StandardStage, 0, true, true, true},
                      SelectCase{"later standard level", LevelType::StandardStage, 3, true, true, false},
                      SelectCase{"special level", LevelType::SpecialStage, 0, false, false, false},
                      SelectCase{"bonus level", LevelType::BonusStage, 5, false, false, false}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return "Case" + std::to_string(info.index); });

TEST_P(SwordSelectTest, OpensTheListWhereTheStageLetsThePlayerChoose) {
  const SelectCase& c = GetParam();
  SCOPED_TRACE(c.what);
  DataController::Instance()->SetStagePlayCount_LOCAL(c.playCount);
  StageManager* stage = StageManager::Instance();
  const RoutineHandle step =
      stage->StartRoutine(stage->SwordSelectZone()->StepRoutine({.levelType = c.levelType}));
  EXPECT_EQ(step.IsRunning(), c.waits);  // special and bonus stages end on the first run
  EXPECT_EQ(list->blackPanel->isOn, c.waits);
  EXPECT_FALSE(list->nextBtn->isOn);  // Next shows only after a pick
  EXPECT_EQ(prompts[0]->isOn, c.mentOn);
  EXPECT_EQ(prompts[1]->isOn, c.finger1On);
  if (!c.waits) return;

  Frames(30);
  EXPECT_TRUE(step.IsRunning());
  list->OnClickedNextBtn();  // ignored while Next is hidden
  Frames(2);
  EXPECT_TRUE(step.IsRunning());
  // A pick shows Next (and, on the first level, the second finger prompt); Next ends the step.
  TutorialManager::Instance()->SetActiveTutorial(TutorialMent::ChooseYourBladeFinger2, true);
  list->SetOn(true, true, false);
  list->OnClickedNextBtn();
  Frames(1);
  EXPECT_FALSE(step.IsRunning());
  for (const SimpleAnim* prompt : prompts) EXPECT_FALSE(prompt->isOn) << prompt->gameObject()->name();
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

struct GuideCase {
  const char* what;
  LevelType levelType;
  bool guideShown;
};

void PrintTo(const GuideCase& c, std::ostream* os) { *os << c.what; }

class PickedBladeGuideTest : public testing::GameTest, public ::testing::WithParamInterface<GuideCase> {};

INSTANTIATE_TEST_SUITE_P(
    Stages, PickedBladeGuideTest,
    ::testing::Values(GuideCase{"standard: carved without the guide", LevelType::StandardStage, false},
                      GuideCase{"special: the guide shows", LevelType::SpecialStage, true}),
    [](const ::testing::TestParamInfo<GuideCase>& info) { return "Case" + std::to_string(info.index); });

// A blade picked in the list replaces the sword set during the level; its answer line follows the
// stage's rule as the first one did.
TEST_P(PickedBladeGuideTest, ABladePickedDuringTheLevelFollowsTheStagesGuideRule) {
  const GuideCase& c = GetParam();
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  MissionManager::Instance()->nowMissionLevelType = c.levelType;
  const ItemDataList blades = ResourceManager::Instance()->GetItemDatas(ItemType::SwordSet, ItemGrade::Normal,
                                                                        ItemOwnStatus::DontCare);
  ASSERT_GE(blades.size(), 2u);
  StageManager* stage = StageManager::Instance();
  stage->MakeSwordSet(blades[1]->GetComponent<SwordSet>());
  const LineRenderer* answer = stage->nowSwordSet->LineRendOnMold_answer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->gameObject()->activeSelf(), c.guideShown);
}

}  // namespace
}  // namespace hs
