// The sword select step on the shipped game scene, with a blade list of its own: which stages open
// the list, which prompts show, and that the step waits for Next.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/anim/SimpleAnim.h"
#include "game/forging/SwordSelectZone.h"
#include "game/items/DataController.h"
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
    GameObject* listObject = NewGameObject("Blade List");
    listObject->SetActive(false);
    list = listObject->AddComponent<ItemScrollView>();
    list->blackPanel = NewGameObject("Backdrop", listObject->transform())->AddComponent<SimpleAnim>();
    list->nextBtn = NewGameObject("Next", listObject->transform())->AddComponent<SimpleAnim>();
    list->btnContent = NewGameObject("Strip", listObject->transform())->AddComponent<RectTransform>();
    listObject->SetActive(true);
    UIManager::Instance()->itemScrollViewPlans.push_back({ItemType::SwordSet, list, {}, 200});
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
  const RoutineHandle step = stage->StartRoutine(stage->SwordSelectZone()->StepRoutine(c.levelType));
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
