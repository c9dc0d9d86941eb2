/*
 * Taps through the handle list: up to two unlocked buttons in list order, then Next, pausing after
 * each tap. UnlockedButton finds the target and PressPoint says where the finger can reach it.
 */
#include "app/bot/HandleMakingStrategy.h"

#include "app/bot/ScreenLook.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs::bot {
namespace {

constexpr int kPicks = 2;           // a second pick replaces the first handle
constexpr int kFramesBetween = 40;  // the list animates in and the handle rises between taps

const ItemScrollView* HandleList() {
  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(ItemType::BladeHandle) : nullptr;
  return plan ? plan->itemScrollView.Get() : nullptr;
}

// The `n`th button whose lock mark is not shown.
const GameObject* UnlockedButton(const ItemScrollView& list, int n) {
  for (const Ref<ItemBtn>& ref : list.nowItemBtns) {
    const ItemBtn* btn = ref.Get();
    if (!btn) continue;
    const Image* lock = btn->lockImg.Get();
    if (lock && lock->gameObject()->activeInHierarchy()) continue;
    // Locked buttons don't count: with n = 1 the first unlocked one lowers n to 0 and the second
    // is returned.
    if (n-- == 0) return btn->gameObject();
  }
  return nullptr;
}

}  // namespace

void HandleMakingStrategy::Play(BotContext& bot) {
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  const ItemScrollView* list = HandleList();
  if (!list || bot.finger.isTapping()) return;
  const SimpleAnim* next = list->nextBtn.Get();
  const GameObject* target = picks_ < kPicks ? UnlockedButton(*list, picks_) : nullptr;
  // Also reached when only one handle is unlocked: the second pick finds no button and falls
  // through to Next.
  if (!target && next) target = next->gameObject();
  // Without a press point neither counter changes, so the next frame tries again.
  if (const std::optional<Vector2> at = PressPoint(bot.scene, target)) {
    bot.finger.Tap(*at);
    if (picks_ < kPicks) ++picks_;
    framesToWait_ = kFramesBetween;
  }
}

}  // namespace hs::bot
