#include "app/bot/WieldingStrategy.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/flow/StageManager.h"
#include "game/forging/Dummy.h"
#include "game/forging/Pinata.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/model/Blade.h"
#include "game/model/SwordSet.h"

namespace hs::bot {
namespace {

// How far past the target's middle the tip goes before the swipe turns, in world units: more than
// either step's sweep threshold beyond the target's half width, so the way back has swept enough
// by the time the tip reaches it.
constexpr float kPastTarget = 2.4f;
static_assert(kPastTarget > WieldingZone::kCutThreshold && kPastTarget > PinataWieldingZone::kHitThreshold);
constexpr float kSwipeSpeed = 2.5f;      // screen widths a second
constexpr float kSteerRate = 6.f;        // how quickly the finger closes on the target's height, per second
constexpr float kStillDistance = 1e-3f;  // a target moving less in a frame has arrived
// The height each swipe aims at, above the target's middle, in world units, in turn.
constexpr float kAimHeights[] = {0.f, 0.22f, -0.18f, 0.36f, -0.3f};
constexpr float kLeanGain = 0.6f;  // of the miss, each crossing
constexpr float kMaxLean = 6.f;    // world units
constexpr float kEdge = 0.05f;     // of the screen's width: the finger lifts this close to an edge
constexpr float kLowest = 0.25f;   // of the screen's height, clear of the hint at the bottom
constexpr float kHighest = 0.8f;

const Transform* SwordTip() {
  const StageManager* stage = StageManager::Instance();
  const Blade* blade = stage ? stage->NowBlade() : nullptr;
  return blade ? blade->transform()->Find("bladeTipTr") : nullptr;
}

Vector3 DrawnCentre(const GameObject& object) {
  const MeshRenderer* look = object.GetComponentInChildren<MeshRenderer>();
  return look ? look->bounds().center : object.transform()->position();
}

// What there is to hit: the dummy standing in the zone, else the hanging piñata.
std::optional<Vector3> Target(const Scene& scene) {
  for (const Dummy* dummy : scene.FindObjectsOfType<Dummy>()) return DrawnCentre(*dummy->gameObject());
  if (const Pinata* pinata = scene.FindObjectOfType<Pinata>())
    if (const Transform* body = pinata->pinataBody.Get()) return body->position();
  return std::nullopt;
}

}  // namespace

void WieldingStrategy::Begin() {
  direction_ = 1.f;
  swipes_ = 0;
  carryOn_ = false;
  lastTarget_.reset();
  lastSide_.reset();
  lean_[0] = lean_[1] = 0.f;
}

bool WieldingStrategy::StartSwipe(BotContext& bot) {
  const std::optional<Vector3> target = Target(bot.scene);
  const std::optional<Vector3> last = lastTarget_;
  lastTarget_ = target;
  const Transform* tip = SwordTip();
  // Nothing to hit yet, or it is still sliding in: its cut would not count.
  if (!target || !tip || !last || glm::distance(*target, *last) > kStillDistance) return false;
  if (!carryOn_) direction_ = tip->position().x < target->x ? 1.f : -1.f;
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  // Low on the screen when the tip has to come up, high when it has to go down: room to steer.
  const std::optional<Vector2> tipOnScreen = ProjectedPoint(tip->position());
  const std::optional<Vector2> aimOnScreen = ProjectedPoint({target->x, target->y, tip->position().z});
  const float offset = tipOnScreen && aimOnScreen ? tipOnScreen->y - aimOnScreen->y : 0.f;
  const float y = std::clamp(height * 0.5f + offset, height * kLowest, height * kHighest);
  const Vector2 at(width * (direction_ > 0.f ? 2.f * kEdge : 1.f - 2.f * kEdge), y);
  if (!IsOpenGround(bot.scene, at)) return false;  // something covers the spot: wait for it to go
  bot.finger.Press(at);
  return true;
}

void WieldingStrategy::Play(BotContext& bot) {
  if (bot.finger.isTapping()) return;
  if (!bot.finger.isDown()) {
    StartSwipe(bot);
    return;
  }
  const std::optional<Vector3> target = Target(bot.scene);
  const Transform* tip = SwordTip();
  if (!target || !tip) {
    bot.finger.Release();  // the target is gone (cut, or the step is over)
    carryOn_ = false;
    return;
  }
  lastTarget_ = target;
  const Vector3 t = tip->position();
  // The blade turns with the swipe's direction, so its tip rides higher one way than the other:
  // where it crossed the target last time, each way, shifts where that way aims.
  float& lean = lean_[direction_ > 0.f ? 1 : 0];
  const float side = t.x - target->x;
  if (lastSide_ && (*lastSide_ < 0.f) != (side < 0.f))
    lean = std::clamp(lean + kLeanGain * (target->y - t.y), -kMaxLean, kMaxLean);
  lastSide_ = side;
  if (side * direction_ > kPastTarget) {
    bot.finger.Release();
    direction_ = -direction_;
    carryOn_ = false;
    ++swipes_;
    return;
  }
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  const float dt = bot.scene.time().deltaTime;
  Vector2 at = bot.finger.position();
  at.x += direction_ * kSwipeSpeed * width * dt;
  // Up or down towards the target's height, seen where the tip's line of sight meets it.
  const float aim = kAimHeights[static_cast<size_t>(swipes_) % std::size(kAimHeights)];
  const std::optional<Vector2> tipOnScreen = ProjectedPoint(t);
  const std::optional<Vector2> aimOnScreen = ProjectedPoint({target->x, target->y + aim + lean, t.z});
  if (tipOnScreen && aimOnScreen)
    at.y += (aimOnScreen->y - tipOnScreen->y) * (1.f - std::exp(-kSteerRate * dt));
  at.y = std::clamp(at.y, height * kLowest, height * kHighest);
  if (at.x < width * kEdge || at.x > width * (1.f - kEdge)) {
    bot.finger.Release();  // out of room: the next touch carries on from the other edge
    carryOn_ = true;
    return;
  }
  bot.finger.MoveTo(at);
}

}  // namespace hs::bot
