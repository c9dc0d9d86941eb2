#include "app/bot/PouringStrategy.h"

#include <algorithm>
#include <cmath>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/ToolsParent.h"
#include "game/model/SwordSet.h"
#include "game/model/WaterDetector.h"

namespace hs::bot {
namespace {

// The bowl takes a second to swing over the mold before the step takes the finger.
constexpr int kSettleFrames = 75;
// One sweep along the blade and back, and the sway across it, in frames.
constexpr float kSweepFrames = 420.f;
constexpr float kSwayFrames = 50.f;
constexpr float kReachSlack = 0.02f;  // world units inside the rig's allowed rectangle

struct MoldLook {
  Vector3 centre;
  Quaternion turn;   // the mold's yaw: the frame the drag is read in
  float halfLength;  // along the blade, inside the cavity's ends
  float halfWidth;
};

const Blade* LevelBlade() {
  const StageManager* stage = StageManager::Instance();
  return stage ? stage->NowBlade() : nullptr;
}

std::optional<MoldLook> Mold() {
  const Blade* blade = LevelBlade();
  const MeshRenderer* look = blade ? blade->meshRend.Get() : nullptr;
  if (!look || !look->drawnMesh()) return std::nullopt;
  const Bounds local = look->drawnMesh()->bounds();
  const Transform* t = look->transform();
  const Quaternion turn = AngleAxis(EulerAngles(t->rotation()).y, Vector3(0.f, 1.f, 0.f));
  return MoldLook{t->TransformPoint(local.center), turn, local.extents.x, local.extents.z};
}

// The bare spot of the blade's shape nearest to `from`, as the player sees the mold still empty
// there; none once the metal covers every spot.
std::optional<Vector3> NearestBareSpot(const Vector3& from) {
  const Blade* blade = LevelBlade();
  if (!blade) return std::nullopt;
  std::optional<Vector3> nearest;
  float best = 0.f;
  for (const Ref<WaterDetector>& spot : blade->waterDetectors) {
    if (!spot || spot->IsDetected()) continue;
    const Vector3 at = spot->transform()->position();
    const float d = glm::length(Vector2(at.x - from.x, at.z - from.z));
    if (!nearest || d < best) {
      nearest = at;
      best = d;
    }
  }
  return nearest;
}

std::optional<Vector3> Bowl() {
  const StageManager* stage = StageManager::Instance();
  const ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  return rig ? std::optional<Vector3>(rig->transform()->position()) : std::nullopt;
}

}  // namespace

void PouringStrategy::Begin() {
  waitFrames_ = kSettleFrames;
  heldFrames_ = 0;
}

void PouringStrategy::Play(BotContext& bot) {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  const std::optional<MoldLook> mold = Mold();
  const std::optional<Vector3> bowl = Bowl();
  if (!mold || !bowl) return;
  if (!bot.finger.isDown()) {
    // Low on the screen, so the finger has room to push the bowl up along the blade.
    const Vector2 at(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.3f);
    if (!IsOpenGround(bot.scene, at)) return;
    bot.finger.Press(at);
    pressedAt_ = at;
    bowlAtPress_ = *bowl;
    heldFrames_ = 0;
    return;
  }
  ++heldFrames_;
  // Where the metal should land now: from the blade's base to its tip and back, swaying across it;
  // after one such sweep, on the bare spot nearest to where it lands, still swaying a little.
  const float phase = static_cast<float>(heldFrames_) / kSweepFrames;
  const float sway = std::sin(static_cast<float>(heldFrames_) / kSwayFrames * 6.2831855f);
  const float along = -std::cos(phase * 6.2831855f) * 0.85f;
  Vector3 landing =
      mold->centre + mold->turn * Vector3(along * mold->halfLength, 0.f, sway * 0.6f * mold->halfWidth);
  if (phase > 1.f)
    if (const std::optional<Vector3> bare = NearestBareSpot(lastLanding_))
      landing = *bare + mold->turn * Vector3(0.f, 0.f, sway * 0.2f * mold->halfWidth);
  // Within the rectangle the zone lets the rig's point roam: a target past it would re-anchor the
  // drag every frame and the finger would lose the bowl.
  const float reachAlong = mold->halfLength + PouringZone::kForgiveBoundaryLength - kReachSlack;
  const float reachAcross = mold->halfWidth + PouringZone::kForgiveBoundaryLength - kReachSlack;
  Vector3 inMold = glm::inverse(mold->turn) * (landing - mold->centre);
  inMold.x = std::clamp(inMold.x, -reachAlong, reachAlong);
  inMold.z = std::clamp(inMold.z, -reachAcross, reachAcross);
  landing = mold->centre + mold->turn * inMold;
  lastLanding_ = landing;
  // The stream lands on the rig's point, which the finger steers.
  const Vector3 local = glm::inverse(mold->turn) * (landing - bowlAtPress_);
  const Vector2 finger = pressedAt_ + Vector2(-local.z, local.x) / PouringZone::DragWorldPerPixel();
  const Vector2 onScreen = glm::clamp(
      finger, Vector2(4.f),
      Vector2(static_cast<float>(Screen::width()) - 4.f, static_cast<float>(Screen::height()) - 4.f));
  bot.finger.MoveTo(onScreen);
}

}  // namespace hs::bot
