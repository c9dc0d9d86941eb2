#include "app/bot/BladeCoatingStrategy.h"

#include "app/bot/ScreenLook.h"
#include "engine/render/Screen.h"

namespace hs::bot {
namespace {

constexpr int kSettleFrames = 70;  // the sword swings over the pot
constexpr int kLiftAtFrame = 140;  // the finger lifts for one frame, then holds again

}  // namespace

void BladeCoatingStrategy::Play(BotContext& bot) {
  ++frames_;
  if (frames_ < kSettleFrames) return;
  if (frames_ == kLiftAtFrame && bot.finger.isDown()) {
    bot.finger.Release();
    return;
  }
  if (bot.finger.isDown()) return;
  const Vector2 at(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.35f);
  if (IsOpenGround(bot.scene, at)) bot.finger.Press(at);
}

}  // namespace hs::bot
