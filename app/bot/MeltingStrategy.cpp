#include "app/bot/MeltingStrategy.h"

#include <optional>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/forging/MeltingZone.h"
#include "game/ui/UIManager.h"

namespace hs::bot {
namespace {

// The finger presses below, and lifts above, points this far inside the zone's green band, so that
// the temperature swings well within it.
constexpr float kInsideBand = 0.07f;
constexpr float kPressBelow = MeltingZone::kBandCentre - MeltingZone::kBandHalfWidth + kInsideBand;
constexpr float kLiftAbove = MeltingZone::kBandCentre + MeltingZone::kBandHalfWidth - kInsideBand;

// What the gauge shows: its target, which its knob follows at once.
std::optional<float> GaugeReading() {
  UIManager* ui = UIManager::Instance();
  const SimpleGaugeBar* gauge = ui ? ui->meltingGaugeBar.Get() : nullptr;
  if (!gauge || !gauge->gameObject()->activeInHierarchy()) return std::nullopt;
  return gauge->targetPerone;
}

// A spot on the table that no panel covers: the screen's middle, or a little above it.
std::optional<Vector2> OpenSpot(const Scene& scene) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (float y : {0.5f, 0.6f, 0.4f, 0.7f})
    if (IsOpenGround(scene, {w * 0.5f, h * y})) return Vector2(w * 0.5f, h * y);
  return std::nullopt;
}

}  // namespace

void MeltingStrategy::Play(BotContext& bot) {
  const std::optional<float> reading = GaugeReading();
  if (!reading || bot.finger.isTapping()) return;
  if (bot.finger.isDown()) {
    if (*reading > kLiftAbove) bot.finger.Release();
    return;
  }
  if (*reading < kPressBelow)
    if (const std::optional<Vector2> spot = OpenSpot(bot.scene)) bot.finger.Press(*spot);
}

}  // namespace hs::bot
