/*
 * Registers the objects of all pages in one visibility set, then switches pages by asking that set
 * to show one page's list.
 */
#include "game/ui/SimpleUISystem.h"

#include "engine/core/Log.h"

namespace hs {

void SimpleUISystem::RegisterPages() {
  // Emptied first, since Preview registers again after the pages may have been edited.
  allSceneObjects_.Clear();
  for (const PopUpPlan& page : popUpPlans) allSceneObjects_.Register(page.sceneObjects);
}

void SimpleUISystem::Awake() {
  RegisterPages();
  MakeStepPlan(0);
}

PopUpPlan* SimpleUISystem::GetPopUpPlan(int stepIndex) {
  for (PopUpPlan& page : popUpPlans)
    if (page.stepIndex == stepIndex) return &page;
  return nullptr;
}

void SimpleUISystem::MakeStepPlan(int stepIndex) {
  PopUpPlan* page = GetPopUpPlan(stepIndex);
  if (!page) {
    Log::Error("SimpleUISystem '", name(), "' has no page ", stepIndex);
    nowPage_ = -1;
    allSceneObjects_.Show({});
    return;
  }
  // Kept as an index, which nowPopUpPlan resolves on each call; -1 means no page.
  nowPage_ = static_cast<int>(page - popUpPlans.data());
  allSceneObjects_.Show(page->sceneObjects);
}

void SimpleUISystem::Preview(int stepIndex) {
  RegisterPages();
  MakeStepPlan(stepIndex);
}

}  // namespace hs
