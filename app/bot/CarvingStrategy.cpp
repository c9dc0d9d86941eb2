#include "app/bot/CarvingStrategy.h"

#include "app/bot/ScreenLook.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/StageManager.h"
#include "game/model/SwordSet.h"

namespace hs::bot {
namespace {

// Held frames after which the finger lifts for one frame (about two seconds at 60 frames a second).
constexpr int kLiftAfterFrames = 120;

std::optional<Vector2> MoldOnScreen() {
  const StageManager* stage = StageManager::Instance();
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const BladeMold* mold = sword ? sword->bladeMold.Get() : nullptr;
  const MeshRenderer* look = mold ? mold->meshRend.Get() : nullptr;
  return look ? ScreenPoint(look->bounds().center) : std::nullopt;
}

}  // namespace

void CarvingStrategy::Play(BotContext& bot) {
  if (bot.finger.isDown()) {
    if (++heldFrames_ == kLiftAfterFrames) bot.finger.Release();
    return;
  }
  const std::optional<Vector2> mold = MoldOnScreen();
  if (mold && IsOpenGround(bot.scene, *mold)) bot.finger.Press(*mold);
}

}  // namespace hs::bot
