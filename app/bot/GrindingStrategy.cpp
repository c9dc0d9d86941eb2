#include "app/bot/GrindingStrategy.h"

#include <cmath>

#include "app/bot/ScreenLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/flow/StageManager.h"
#include "game/forging/ToolsParent.h"
#include "game/model/SwordSet.h"

namespace hs::bot {
namespace {

// Frames the blade takes to slide under the grinder before the finger goes down.
constexpr int kSettleFrames = 70;
// Along the blade a full sweep every two seconds; across it a faster weave.
constexpr float kAlongSpeed = 3.1416f;
constexpr float kAcrossSpeed = 11.f;
constexpr float kAcrossReach = 0.07f;  // of the screen width each way
constexpr float kTipMargin = 0.1f;     // world units past each end of the blade

const MeshRenderer* BladeLook() {
  const StageManager* stage = StageManager::Instance();
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const Blade* blade = sword ? sword->blade.Get() : nullptr;
  return blade ? blade->meshRend.Get() : nullptr;
}

// The along-the-blade sweep, in pixels of finger travel from the touch-down point: screen up moves
// the grinder along world -x by swipeSensitivity per screen width, from where it was at touch-down.
// It spans the blade from tip to heel, wherever the grinder started over it.
void AlongSweep(float width, float& centre, float& reach) {
  const StageManager* stage = StageManager::Instance();
  const MeshRenderer* look = BladeLook();
  const ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  if (!stage || !look || !rig || stage->swipeSensitivity <= 0.f) return;
  const float pixelsPerUnit = width / stage->swipeSensitivity;
  const Bounds bounds = look->bounds();
  centre = (rig->transform()->position().x - bounds.center.x) * pixelsPerUnit;
  reach = (bounds.extents.x + kTipMargin) * pixelsPerUnit;
}

}  // namespace

void GrindingStrategy::Play(BotContext& bot) {
  ++sweepFrames_;
  const float width = static_cast<float>(Screen::width());
  if (!bot.finger.isDown()) {
    if (sweepFrames_ < kSettleFrames) return;
    const MeshRenderer* look = BladeLook();
    const std::optional<Vector2> blade = look ? ScreenPoint(look->bounds().center) : std::nullopt;
    if (!blade || !IsOpenGround(bot.scene, *blade)) return;
    anchor_ = *blade;
    AlongSweep(width, alongCentre_, alongReach_);
    bot.finger.Press(anchor_);
    return;
  }
  const float t = static_cast<float>(sweepFrames_ - kSettleFrames) / 60.f;
  bot.finger.MoveTo(anchor_ + Vector2(std::sin(t * kAcrossSpeed) * kAcrossReach * width,
                                      alongCentre_ + std::sin(t * kAlongSpeed) * alongReach_));
}

}  // namespace hs::bot
