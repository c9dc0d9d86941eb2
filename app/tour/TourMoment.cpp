/*
 * Names what the screen is at from the game's singletons, and folds the answers of successive
 * frames into spans. CurrentMoment lets the current scene decide which reader to ask: the mission
 * pop-up, the forging step or the after-level page. A reader with nothing to name returns an empty
 * optional, which passes through as no moment. The readers only look at the game; the sole state
 * kept here is in MomentLog.
 */
#include "app/tour/TourMoment.h"

#include "app/bot/ScreenLook.h"
#include "game/anim/TamsoAnim.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/flow/GameManager.h"
#include "game/ui/SimpleUISystem.h"
#include "game/flow/StageManager.h"
#include "game/items/MissionManager.h"
#include "game/ui/AfterPopUpManager.h"

namespace hs::tour {
namespace {

// Gives nothing while the page system is missing, inactive in the hierarchy or without a current
// plan. The number returned has a meaning only together with its panel, whose own enum the
// functions below cast it to.
std::optional<int> ShownPage(const Ref<SimpleUISystem>& pages) {
  const SimpleUISystem* ui = pages.Get();
  const PopUpPlan* page = ui && ui->gameObject()->activeInHierarchy() ? ui->nowPopUpPlan() : nullptr;
  if (!page || page->stepIndex == 0) return std::nullopt;  // page 0 shows nothing
  return page->stepIndex;
}

// A page without a case still makes a moment, named "SwordComparison-?", so it is logged and not
// dropped. The other page functions do the same.
const char* ComparisonPage(int page) {
  using Page = AfterPopUp_SwordComparison::PopUpStepName;
  switch (static_cast<Page>(page)) {
    case Page::SwordComparison_MissionSuccess: return "MissionSuccess";
    case Page::SwordComparison_MissionFailed: return "MissionFailed";
    default: return "?";
  }
}

const char* RewardPage(int page) {
  using Page = AfterPopUp_LevelClearReward::PopUpStepName;
  return static_cast<Page>(page) == Page::UnlockNewBlade ? "UnlockNewBlade" : "?";
}

const char* GaugePage(int page) {
  using Page = AfterPopUp_GaugeGet::PopUpStepName;
  switch (static_cast<Page>(page)) {
    case Page::ItemGaugeUp: return "ItemGaugeUp";
    case Page::AwaitContinueBtn: return "AwaitContinueBtn";
    case Page::AwaitSuggestItemRVBtn: return "AwaitSuggestItemRVBtn";
    default: return "?";
  }
}

const char* GiftBoxPage(int page) {
  using Page = AfterPopUp_GiftBox::PopUpStepName;
  switch (static_cast<Page>(page)) {
    case Page::SelectGiftBoxBtn: return "SelectGiftBoxBtn";
    case Page::SuggestAddMoreKey: return "SuggestAddMoreKey";
    case Page::AfterAllBoxesOpened: return "AfterAllBoxesOpened";
    default: return "?";
  }
}

// The first panel with a page wins. Its name goes in front because page numbers are counted per
// panel and would not tell two panels apart.
std::optional<std::string> AfterLevelPage() {
  const AfterPopUpManager* after = AfterPopUpManager::Instance();
  if (!after) return std::nullopt;
  // The series shows one panel at a time.
  if (const auto* panel = after->afterPopUp_SwordComparison.Get())
    if (std::optional<int> page = ShownPage(panel->simpleUISystem))
      return std::string("SwordComparison-") + ComparisonPage(*page);
  if (const auto* panel = after->afterPopUp_LevelClearReward.Get())
    if (std::optional<int> page = ShownPage(panel->simpleUISystem))
      return std::string("LevelClearReward-") + RewardPage(*page);
  if (const auto* panel = after->afterPopUp_GaugeGet.Get())
    if (std::optional<int> page = ShownPage(panel->simpleUISystem))
      return std::string("GaugeGet-") + GaugePage(*page);
  if (const auto* panel = after->afterPopUp_GiftBox.Get())
    if (std::optional<int> page = ShownPage(panel->simpleUISystem))
      return std::string("GiftBox-") + GiftBoxPage(*page);
  return std::nullopt;
}

// A window whose parts pop in and out together is up while any of them is not Off.
bool WindowUp(const GameObject* window) {
  if (!window || !window->activeInHierarchy()) return false;
  // A window without a TamsoAnimParent has no parts to judge by as a group, so the bot's own test
  // of what is shown decides. With one, an active window whose parts are all Off counts as down.
  if (!window->GetComponent<TamsoAnimParent>()) return bot::IsShown(window);
  for (const TamsoAnim* part : window->GetComponentsInChildren<TamsoAnim>())
    if (part->nowAnimStatus != AnimStatus::Off) return true;
  return false;
}

std::optional<std::string> MissionPopUp() {
  const MissionManager* missions = MissionManager::Instance();
  if (!missions) return std::nullopt;
  // The mission's own window: the others may keep a part or two out of their Off look.
  const MissionPopUpData* data = missions->GetMissionPopUpData(missions->nowMissionLevelType);
  if (!data || !WindowUp(data->missionPopUp.Get())) return std::nullopt;
  return std::string("MissionPopUp-") + ToString(data->levelType);
}

}  // namespace

std::optional<Moment> CurrentMoment() {
  const GameManager* game = GameManager::Instance();
  const ScenePlan* plan = game ? game->nowScenePlan.Get() : nullptr;
  if (!plan) return std::nullopt;
  std::optional<std::string> what;
  // Scenes without a case leave `what` empty, and so does a stage that has no step plan yet; both
  // end as no moment.
  switch (plan->sceneName) {
    case SceneName::StageSelect: what = MissionPopUp(); break;
    case SceneName::InGame:
      if (const StageManager* stage = StageManager::Instance(); stage && stage->nowStepPlan)
        what = ToString(stage->NowStepName());
      break;
    case SceneName::LevelClearAfter: what = AfterLevelPage(); break;
    default: break;
  }
  if (!what) return std::nullopt;
  return Moment{plan->sceneName, std::move(*what)};
}

void MomentLog::Observe(int frame, const std::optional<Moment>& moment) {
  // A span grows only while the same moment comes on the very next frame. Seen at frames 10 and
  // 11, gone at 12 and back at 13, it gives two spans: 10 to 11 and 13 to 13. A jump in the frame
  // numbers also starts a new span.
  if (moment && moment == previous_ && !spans_.empty() && spans_.back().last + 1 == frame)
    spans_.back().last = frame;
  else if (moment)
    spans_.push_back({*moment, frame, frame});
  // Stored for empty frames too, so the comparison above is made with the frame just before and
  // not with the last moment seen.
  previous_ = moment;
}

}  // namespace hs::tour
