#include "app/bot/StageSelectStrategy.h"

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "game/items/MissionManager.h"

namespace hs::bot {
namespace {

// A tap that did not take (the pop-up was still coming in) is repeated after this many frames.
constexpr int kRetryFrames = 30;

// The Accept button of the pop-up that shows: the hidden ones stay in place, shrunk to nothing.
std::optional<Vector2> ShownAcceptButton(const Scene& scene) {
  const MissionManager* missions = MissionManager::Instance();
  if (!missions) return std::nullopt;
  for (const MissionPopUpData& data : missions->missionPopUpDatas) {
    const GameObject* popUp = data.missionPopUp.Get();
    if (!popUp || !popUp->activeInHierarchy()) continue;
    if (const Transform* card = popUp->transform()->Find("Card"))
      if (const Transform* accept = card->Find("Accept"))
        if (std::optional<Vector2> at = PressPoint(scene, accept->gameObject())) return at;
  }
  return std::nullopt;
}

}  // namespace

void StageSelectStrategy::Play(BotContext& bot) {
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  if (const std::optional<Vector2> at = ShownAcceptButton(bot.scene)) {
    bot.finger.Tap(*at);
    framesToWait_ = kRetryFrames;
  }
}

}  // namespace hs::bot
