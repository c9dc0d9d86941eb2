#include "game/forging/SwordSelectZone.h"

#include "engine/core/Log.h"
#include "game/forging/ForgingHelpers.h"
#include "game/items/DataController.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

void AllPromptsOff() {
  SetTutorial(TutorialMent::ChooseYourBladeMent, false);
  SetTutorial(TutorialMent::ChooseYourBladeFinger1, false);
  SetTutorial(TutorialMent::ChooseYourBladeFinger2, false);
}

ItemScrollView* BladeList() {
  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(ItemType::SwordSet) : nullptr;
  return plan ? plan->itemScrollView.Get() : nullptr;
}

}  // namespace

Routine SwordSelectZone::StepRoutine(StepContext context) {
  const LevelType levelType = context.levelType;
  // Nothing of this zone is read after the wait, so its going away mid-step changes nothing.
  if (levelType == LevelType::StandardStage) {
    ItemScrollView* list = BladeList();
    if (!list) {
      // Without the list no blade can be picked and Next never comes: play the mission's blade.
      Log::Error("sword select: there is no blade list to choose from");
    } else {
      SetTutorial(TutorialMent::ChooseYourBladeMent, true);
      if (const DataController* data = DataController::Instance(); data && data->IsTutorial())
        SetTutorial(TutorialMent::ChooseYourBladeFinger1, true);
      list->SetOn(true, false, true);
      co_await list->StartRoutine(list->AwaitNextBtnClickedRoutine());
    }
  }
  AllPromptsOff();
  const LevelStage* stage = LevelStage::Instance();
  if (const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr)
    Log::Debug("sword select: forging ", sword->swordSetNameForUser);
}

}  // namespace hs
