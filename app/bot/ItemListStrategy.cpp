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
// Slides towards the best choice before the bot settles for another one in reach.
constexpr int kMaxSwipes = 8;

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

// What a tap on the button would do, read from what it shows: select it, watch a video for it
// (the badge is up and no loading circle turns), buy it (the price shows in full colour), nothing.
enum class Offer { Select, Video, Buy, Nothing };

Offer OfferOf(const ItemBtn& btn) {
  if (!Shows(btn.lockImg)) return Offer::Select;
  const SimpleRotating* loading = btn.loadingCircle.Get();
  if (Shows(btn.rvImageParent))
    return loading && IsShown(loading->gameObject()) ? Offer::Nothing : Offer::Video;
  const Transform* price = btn.coinAndPriceParent.Get();
  const Image* backing = btn.buttonBackground.Get();
  if (price && IsShown(price->gameObject()) && backing && backing->color == Color::White()) return Offer::Buy;
  return Offer::Nothing;
}

// The buttons worth a tap, best first. The mission's item comes first, unlocked by a video or bought
// when it has to be; on a contrary level the bot tries the other unlocked items first, as a player
// trying another look does, and the mission fails or half-succeeds.
std::vector<const ItemBtn*> Choices(const ItemScrollView& list, ItemType type, bool contrary) {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  const ItemData* wanted = target ? target->Item(type) : nullptr;
  std::vector<const ItemBtn*> mission, others;
  for (const Ref<ItemBtn>& ref : list.nowItemBtns) {
    const ItemBtn* btn = ref.Get();
    if (!btn) continue;
    const Offer offer = OfferOf(*btn);
    if (btn->nowItemData == wanted && offer != Offer::Nothing)
      mission.push_back(btn);
    else if (offer == Offer::Select)
      others.push_back(btn);
  }
  std::vector<const ItemBtn*>& first = contrary ? others : mission;
  std::vector<const ItemBtn*>& then = contrary ? mission : others;
  first.insert(first.end(), then.begin(), then.end());
  return first;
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
  swipes_ = 0;
}

bool ItemListStrategy::Play(BotContext& bot) {
  const ItemScrollView* list = ShownList(type_);
  if (!list) return false;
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
  const std::vector<const ItemBtn*> choices = Choices(*list, type_, IsContraryLevel(bot.level));
  for (size_t i = 0; i < choices.size(); ++i) {
    // A lesser choice in reach stands in only once sliding has failed to bring the best one there.
    if (i > 0 && swipes_ < kMaxSwipes) break;
    if (const std::optional<Vector2> at = PressPoint(bot.scene, choices[i]->gameObject())) {
      bot.finger.Tap(*at);
      framesToWait_ = kSettleFrames;
      return true;
    }
  }
  if (choices.empty()) return true;
  // The wanted button is out of reach: slide the strip towards it.
  ++swipes_;
  const RectTransform* wanted = choices.front()->GetComponent<RectTransform>();
  const RectTransform* strip = list->btnContent.Get();
  const RectTransform* view = list->GetComponent<RectTransform>();
  if (!wanted || !strip) return true;
  const float viewCentre = (view ? view->screenRect() : strip->screenRect()).center().x;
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
