#include "app/bot/GrindingStrategy.h"

#include <cmath>

#include "app/bot/ScreenLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/flow/StageManager.h"
#include "game/forging/ToolsParent.h"
#include "game/model/BladeDirtyObject.h"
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
// After two full sweeps, lumps still left (on a blade longer than the sweep reaches) are chased:
// the finger steers the grinder towards the nearest one, a fraction of the way each frame, at
// most this share of the screen width per frame.
constexpr float kSweepSeconds = 4.f;
constexpr float kChaseGain = 0.15f;
constexpr float kChaseMaxStep = 0.012f;

std::optional<Vector2> BladeOnScreen() {
  const StageManager* stage = StageManager::Instance();
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const Blade* blade = sword ? sword->blade.Get() : nullptr;
  const MeshRenderer* look = blade ? blade->meshRend.Get() : nullptr;
  return look ? ScreenPoint(look->bounds().center) : std::nullopt;
}

// The grinder's way to the lump still on the blade nearest to it, in world units.
std::optional<Vector3> ToNearestLump() {
  const StageManager* stage = StageManager::Instance();
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const Blade* blade = sword ? sword->blade.Get() : nullptr;
  const ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  if (!blade || !rig) return std::nullopt;
  const Vector3 grinder = rig->transform()->position();
  std::optional<Vector3> best;
  for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects) {
    if (!lump || lump->isCastAway) continue;
    Vector3 way = lump->transform()->position() - grinder;
    way.y = 0.f;
    if (!best || glm::length(way) < glm::length(*best)) best = way;
  }
  return best;
}

// The finger move that takes the grinder a step along `way`: the zone moves it along +z for a
// drag to the right and along -x for a drag upwards, one screen width for swipeSensitivity units.
Vector2 ChaseStep(const Vector3& way, float width) {
  const StageManager* stage = StageManager::Instance();
  const float sensitivity = stage && stage->swipeSensitivity > 0.f ? stage->swipeSensitivity : 1.f;
  Vector2 step = Vector2(way.z, -way.x) * (width / sensitivity) * kChaseGain;
  const float most = kChaseMaxStep * width;
  if (glm::length(step) > most) step *= most / glm::length(step);
  return step;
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
  if (t > kSweepSeconds)
    if (const std::optional<Vector3> way = ToNearestLump()) {
      bot.finger.MoveTo(bot.finger.position() + ChaseStep(*way, width));
      return;
    }
  bot.finger.MoveTo(anchor_ + Vector2(std::sin(t * kAcrossSpeed) * kAcrossReach * width,
                                      std::sin(t * kAlongSpeed) * kAlongReach * width));
}

}  // namespace hs::bot
