/*
 * Plays an item list one small action per frame: a running swipe goes first, then the wait after a
 * gesture, then a fresh look at the list. That look taps Next if a check mark shows, otherwise the
 * first unlocked button within reach, and starts a swipe when none is. Progress is read back from
 * the marks on screen, so a tap that had no effect is simply repeated.
 */
#include "app/bot/ItemListStrategy.h"

#include <vector>

#include "app/bot/ScreenLook.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "game/items/MissionManager.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs::bot {
namespace {

// A tap is given this many frames to show its effect before the bot looks again.
constexpr int kSettleFrames = 20;
constexpr int kSwipeFrames = 10;
constexpr float kSwipePixelsPerFrame = 24.f;

// The backdrop decides whether the list counts as showing; a missing manager, plan, list or
// backdrop gives null, which Play reports as false.
const ItemScrollView* ShownList(ItemType type) {
  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(type) : nullptr;
  const ItemScrollView* list = plan ? plan->itemScrollView.Get() : nullptr;
  const SimpleAnim* backdrop = list ? list->blackPanel.Get() : nullptr;
  return backdrop && IsShown(backdrop->gameObject()) ? list : nullptr;
}

bool Shows(const Ref<Image>& image) { return image && IsShown(image->gameObject()); }

// The unlocked buttons as the player sees them: no lock on them. The mission's item comes first.
std::vector<const ItemBtn*> Choices(const ItemScrollView& list, ItemType type) {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  const ItemData* wanted = target ? target->Item(type) : nullptr;
  std::vector<const ItemBtn*> out;
  for (const Ref<ItemBtn>& ref : list.nowItemBtns) {
    const ItemBtn* btn = ref.Get();
    if (!btn || Shows(btn->lockImg)) continue;
    // Inserting at the front puts the mission's item ahead of the rest, which keep their list
    // order. If it is locked, it was skipped above and the first unlocked button leads.
    if (btn->nowItemData == wanted)
      out.insert(out.begin(), btn);
    else
      out.push_back(btn);
  }
  return out;
}

bool AnySelected(const ItemScrollView& list) {
  for (const Ref<ItemBtn>& btn : list.nowItemBtns)
    if (btn && Shows(btn->checkImg)) return true;
  return false;
}

}  // namespace

void ItemListStrategy::Begin() {
  framesToWait_ = 0;
  swipeFrame_ = -1;
}

bool ItemListStrategy::Play(BotContext& bot) {
  const ItemScrollView* list = ShownList(type_);
  if (!list) return false;
  // Comes before the wait and the selection check, so a swipe under way runs on to its release
  // instead of being cut into by a tap.
  if (swipeFrame_ >= 0) {
    Swipe(bot);
    return true;
  }
  if (framesToWait_ > 0) {
    --framesToWait_;
    return true;
  }
  if (AnySelected(*list)) {
    const SimpleAnim* next = list->nextBtn.Get();
    if (const std::optional<Vector2> at = PressPoint(bot.scene, next ? next->gameObject() : nullptr)) {
      bot.finger.Tap(*at);
      framesToWait_ = kSettleFrames;
    }
    return true;
  }
  const std::vector<const ItemBtn*> choices = Choices(*list, type_);
  for (const ItemBtn* btn : choices) {
    // A choice without a press point is passed over, so a reachable button further on is tapped
    // before any swipe is tried.
    if (const std::optional<Vector2> at = PressPoint(bot.scene, btn->gameObject())) {
      bot.finger.Tap(*at);
      framesToWait_ = kSettleFrames;
      return true;
    }
  }
  if (choices.empty()) return true;
  // The wanted button is out of reach: slide the strip towards it.
  const RectTransform* wanted = choices.front()->GetComponent<RectTransform>();
  const RectTransform* strip = list->btnContent.Get();
  const RectTransform* view = list->GetComponent<RectTransform>();
  if (!wanted || !strip) return true;
  const float viewCentre = (view ? view->screenRect() : strip->screenRect()).center().x;
  // A button right of the view's centre needs the strip dragged left: centre 540 and button 900
  // give -1.
  swipeDirection_ = wanted->screenRect().center().x > viewCentre ? -1.f : 1.f;
  swipeFrame_ = 0;
  bot.finger.Press({viewCentre, wanted->screenRect().center().y});
  return true;
}

void ItemListStrategy::Swipe(BotContext& bot) {
  // Ten moves of 24 pixels slide the finger 240 in all; the eleventh call lifts it and starts the
  // settling wait.
  if (swipeFrame_ < kSwipeFrames) {
    ++swipeFrame_;
    bot.finger.MoveTo(bot.finger.position() + Vector2(swipeDirection_ * kSwipePixelsPerFrame, 0.f));
    return;
  }
  bot.finger.Release();
  swipeFrame_ = -1;
  framesToWait_ = kSettleFrames;
}

}  // namespace hs::bot
