/*
 * Plays the after-level pop-ups by looking for one button a finger could press now and tapping it.
 * The pages are tried in a fixed order and the first hit wins, so one call makes at most one tap.
 * A tap starts a wait during which calls do nothing; a call that finds no button starts no wait,
 * and the next one looks again.
 */
#include "app/bot/AfterPopUpStrategy.h"

#include <optional>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "game/ui/AfterPopUpManager.h"

namespace hs::bot {
namespace {

// A page change pops the old buttons out before the new ones come in.
constexpr int kWaitAfterTap = 12;

// The button `name` of the panel's group `group`, where a finger would reach it now.
std::optional<Vector2> Reach(const Scene& scene, const Component* panel, const char* group,
                             const char* name) {
  const Transform* g = panel ? panel->transform()->Find(group) : nullptr;
  const Transform* button = g ? g->Find(name) : nullptr;
  return button ? PressPoint(scene, button->gameObject()) : std::nullopt;
}

// A gift box that still shows its closed lid.
std::optional<Vector2> ClosedBox(const Scene& scene, const AfterPopUp_GiftBox* gift) {
  if (!gift) return std::nullopt;
  for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns) {
    const Image* lid = box ? box->parent_notOpened.Get() : nullptr;
    // A lid scaled below 0.9 in width no longer counts as closed, so a box whose lid is shrinking
    // away is not tapped again.
    if (!lid || lid->transform()->localScale().x < 0.9f) continue;
    if (std::optional<Vector2> at = PressPoint(scene, box->gameObject())) return at;
  }
  return std::nullopt;
}

}  // namespace

void AfterPopUpStrategy::Play(BotContext& bot) {
  // After a tap the next 12 calls only count down, and the 13th looks at the page again.
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  const AfterPopUpManager* after = AfterPopUpManager::Instance();
  if (!after) return;
  const Scene& scene = bot.scene;
  const Component* comparison = after->afterPopUp_SwordComparison.Get();
  const Component* reward = after->afterPopUp_LevelClearReward.Get();
  const Component* gauge = after->afterPopUp_GaugeGet.Get();
  const AfterPopUp_GiftBox* gift = after->afterPopUp_GiftBox.Get();

  // The order matters where one panel offers two ways on: the gauge's claim is tried before its
  // Continue, and more keys before the gift page's CONTINUE, so a reward is not passed by.
  std::optional<Vector2> at = Reach(scene, reward, "Continue", "CONTINUE");
  if (!at) at = Reach(scene, gauge, "Claim", "CLAIM");
  if (!at) at = Reach(scene, gauge, "Continue", "CONTINUE");
  if (!at) at = Reach(scene, gift, "More Keys", "+3 KEYS");
  if (!at) at = Reach(scene, gift, "All Open", "CONTINUE");
  if (!at) at = ClosedBox(scene, gift);
  if (!at) {
    // Even counts take the video and odd ones decline: the first offer is taken, the second
    // declined, the third taken. Begin leaves the count alone, so the turns carry on from level to
    // level.
    const bool takeVideo = comparisonOffers_ % 2 == 0;
    for (const auto& [group, video] : {std::pair{"Success", "CLAIM"}, std::pair{"Failed", "SKIP LEVEL"}})
      if (!at && Reach(scene, comparison, group, video)) {
        // A reachable video button is what marks an offer, even when it will be declined. The
        // count rises only once the chosen button is reachable too, so an offer whose "No thanks"
        // has yet to appear keeps its turn.
        at = Reach(scene, comparison, group, takeVideo ? video : "No thanks");
        if (at) ++comparisonOffers_;
      }
  }
  if (!at) return;
  bot.finger.Tap(*at);
  framesToWait_ = kWaitAfterTap;
}

}  // namespace hs::bot
