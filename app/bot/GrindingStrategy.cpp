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
constexpr float kAcrossReach = 0.07f;  // of the screen width each way
constexpr float kTipMargin = 0.1f;     // world units past each end of the blade
// After two full sweeps, lumps still left (the grinder rides off some on its way) are chased
// one by one: the finger steers the grinder towards the nearest, a fraction of the way each
// frame, at most this share of the screen width per frame.
constexpr float kSweepSeconds = 4.f;
constexpr float kChaseGain = 0.15f;
constexpr float kChaseMaxStep = 0.012f;

const MeshRenderer* BladeLook() {
  const StageManager* stage = StageManager::Instance();
  const Blade* blade = stage ? stage->NowBlade() : nullptr;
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

// The grinder's way to `lump`, in world units, flat.
Vector3 WayTo(const BladeDirtyObject& lump) {
  const StageManager* stage = StageManager::Instance();
  const ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  Vector3 way = rig ? lump.transform()->position() - rig->transform()->position() : Vector3(0.f);
  way.y = 0.f;
  return way;
}

// The lump still on the blade nearest to the grinder.
BladeDirtyObject* NearestLump() {
  const StageManager* stage = StageManager::Instance();
  const Blade* blade = stage ? stage->NowBlade() : nullptr;
  if (!blade) return nullptr;
  BladeDirtyObject* best = nullptr;
  for (const Ref<BladeDirtyObject>& ref : blade->dirtyObjects) {
    BladeDirtyObject* lump = ref.Get();
    if (!lump || lump->isCastAway) continue;
    if (!best || glm::length(WayTo(*lump)) < glm::length(WayTo(*best))) best = lump;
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
    const MeshRenderer* look = BladeLook();
    const std::optional<Vector2> blade = look ? ScreenPoint(look->bounds().center) : std::nullopt;
    if (!blade || !IsOpenGround(bot.scene, *blade)) return;
    anchor_ = *blade;
    AlongSweep(width, alongCentre_, alongReach_);
    bot.finger.Press(anchor_);
    return;
  }
  const float t = static_cast<float>(sweepFrames_ - kSettleFrames) / 60.f;
  if (t > kSweepSeconds) {
    // One lump at a time until it comes off: choosing the nearest afresh every frame could swing
    // between two lumps either side of the grinder and hold it still between them.
    BladeDirtyObject* chased = chased_.Get();
    if (!chased || chased->isCastAway) {
      chased = NearestLump();
      chased_ = chased;
    }
    if (chased) {
      bot.finger.MoveTo(bot.finger.position() + ChaseStep(WayTo(*chased), width));
      return;
    }
  }
  bot.finger.MoveTo(anchor_ + Vector2(std::sin(t * kAcrossSpeed) * kAcrossReach * width,
                                      alongCentre_ + std::sin(t * kAlongSpeed) * alongReach_));
}

}  // namespace hs::bot
