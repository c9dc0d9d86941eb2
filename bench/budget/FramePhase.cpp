/*
 * Labels the current moment of play and gives the frame time allowed for it, reading only the live
 * managers and keeping no state. The scene plan decides first; a forging step or a visible pop-up
 * then narrows it, and whatever cannot be narrowed keeps the scene's name.
 */
#include "bench/budget/FramePhase.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/ui/AfterPopUpManager.h"

namespace hs::bench {
namespace {

// A panel is up while the page it shows has something on the screen; between panels (and on a
// panel's empty closing page) none is.
bool PanelUp(const SimpleUISystem* pages) {
  const PopUpPlan* page = pages ? pages->nowPopUpPlan() : nullptr;
  if (!page) return false;
  for (const Ref<GameObject>& object : page->sceneObjects)
    if (object && object->activeInHierarchy()) return true;
  return false;
}

// Null when no panel is up. If two are up at once, the first in this order gives the name.
const char* PopUpUp() {
  const AfterPopUpManager* after = AfterPopUpManager::Instance();
  if (!after) return nullptr;
  if (const auto* p = after->afterPopUp_SwordComparison.Get(); p && PanelUp(p->simpleUISystem.Get()))
    return "SwordComparison";
  if (const auto* p = after->afterPopUp_LevelClearReward.Get(); p && PanelUp(p->simpleUISystem.Get()))
    return "LevelClearReward";
  if (const auto* p = after->afterPopUp_GaugeGet.Get(); p && PanelUp(p->simpleUISystem.Get()))
    return "GaugeGet";
  if (const auto* p = after->afterPopUp_GiftBox.Get(); p && PanelUp(p->simpleUISystem.Get()))
    return "GiftBox";
  return nullptr;
}

}  // namespace

// The benchmark calls this after the scene's step, so a frame that changes phase counts under the
// new one.
FramePhase CurrentPhase() {
  const GameManager* game = GameManager::Instance();
  const ScenePlan* plan = game ? game->nowScenePlan.Get() : nullptr;
  if (!plan) return {"scene start", kFrameBudgetMs};
  // Without a stage or a step plan, an in-game frame falls through to the scene label at the end.
  if (plan->sceneName == SceneName::InGame)
    if (const StageManager* stage = StageManager::Instance(); stage && stage->nowStepPlan) {
      const StepName step = stage->NowStepName();
      return {std::string("step ") + ToString(step),
              step == StepName::Pouring ? kPouringTargetMs : kStepTargetMs};
    }
  if (plan->sceneName == SceneName::LevelClearAfter)
    if (const char* popUp = PopUpUp()) return {std::string("pop-up ") + popUp, kFrameBudgetMs};
  return {std::string("scene ") + ToString(plan->sceneName), kFrameBudgetMs};
}

}  // namespace hs::bench
