#include "app/bot/GrindingStrategy.h"

#include <cmath>

#include "app/bot/ScreenLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/flow/StageManager.h"
#include "game/model/SwordSet.h"

namespace hs::bot {
namespace {

// Frames the blade takes to slide under the grinder before the finger goes down.
constexpr int kSettleFrames = 70;
// Along the blade a full sweep every two seconds; across it a faster weave.
constexpr float kAlongSpeed = 3.1416f;
constexpr float kAcrossSpeed = 11.f;
constexpr float kAlongReach = 0.32f;   // of the screen width each way
constexpr float kAcrossReach = 0.07f;  // of the screen width each way

std::optional<Vector2> BladeOnScreen() {
  const StageManager* stage = StageManager::Instance();
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const Blade* blade = sword ? sword->blade.Get() : nullptr;
  const MeshRenderer* look = blade ? blade->meshRend.Get() : nullptr;
  return look ? ScreenPoint(look->bounds().center) : std::nullopt;
}

}  // namespace

void GrindingStrategy::Play(BotContext& bot) {
  ++sweepFrames_;
  const float width = static_cast<float>(Screen::width());
  if (!bot.finger.isDown()) {
    if (sweepFrames_ < kSettleFrames) return;
    const std::optional<Vector2> blade = BladeOnScreen();
    if (!blade || !IsOpenGround(bot.scene, *blade)) return;
    anchor_ = *blade;
    bot.finger.Press(anchor_);
    return;
  }
  const float t = static_cast<float>(sweepFrames_ - kSettleFrames) / 60.f;
  bot.finger.MoveTo(anchor_ + Vector2(std::sin(t * kAcrossSpeed) * kAcrossReach * width,
                                      std::sin(t * kAlongSpeed) * kAlongReach * width));
}

}  // namespace hs::bot
