#include "app/bot/AfterPopUpStrategy.h"

#include <optional>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/AfterPopUpManager.h"

namespace hs::bot {
namespace {

// A page change pops the old buttons out before the new ones come in.
constexpr int kWaitAfterTap = 12;
// A player reads a page before tapping: a button is pressed once it has been in reach this long,
// which also lets it finish popping in.
constexpr float kReadingSeconds = 0.8f;

// The comparison's two pages and their video offers: claiming more coins, skipping the mission.
constexpr const char* kComparisonPages[] = {"Success", "Failed"};
constexpr const char* kComparisonVideos[] = {"CLAIM", "SKIP LEVEL"};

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

  // The comparison's offer is looked at every frame, so its decision ends with its page.
  std::optional<Vector2> video;
  int page = 0;
  while (page < 2 && !(video = Reach(scene, comparison, kComparisonPages[page], kComparisonVideos[page])))
    ++page;
  if (!video)
    takeComparisonVideo_.reset();
  else if (!takeComparisonVideo_)
    takeComparisonVideo_ = comparisonOffers_[page]++ % 2 == 0;

  std::optional<Vector2> at = Reach(scene, reward, "Continue", "CONTINUE");
  if (!at) at = Reach(scene, gauge, "Claim", "CLAIM");
  if (!at) at = Reach(scene, gauge, "Continue", "CONTINUE");
  if (!at) at = Reach(scene, gift, "More Keys", "+3 KEYS");
  if (!at) at = Reach(scene, gift, "All Open", "CONTINUE");
  if (!at) at = ClosedBox(scene, gift);
  if (!at && video)
    at = *takeComparisonVideo_ ? video : Reach(scene, comparison, kComparisonPages[page], "No thanks");
  if (!at) {
    readingSeconds_ = 0.f;
    return;
  }
  readingSeconds_ += scene.time().deltaTime;
  if (readingSeconds_ < kReadingSeconds) return;
  bot.finger.Tap(*at);
  framesToWait_ = kWaitAfterTap;
  readingSeconds_ = 0.f;
}

}  // namespace hs::bot
