/*
 * Turns the pointer into sword motion for a wielding step. FingerFrame takes the pointer phase
 * once a frame and passes it to TouchBegan, TouchHeld or TouchEnded; TouchHeld moves the finger
 * target and measures how far the tip has swept. BladeFollowRoutine runs beside it as a coroutine
 * and poses the rig from that same target, so the target's transform links the two. Begin has to
 * run before either, since it sets the rest point and the first segment's start. After a strike
 * the caller uses RestartSegment to measure afresh.
 */
#include "game/forging/WieldingSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/anim/StaticMethod.h"
#include "game/effects/SoundManager.h"
#include "game/forging/ForgingHelpers.h"
#include "game/model/Blade.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/BladeAura.h"

namespace hs {
namespace {

void PlayAuraTrail(Blade* blade, bool on) {
  if (BladeAura* aura = blade ? blade->GetBladeAura() : nullptr) aura->PlayBladeAuraTrail(on);
}

// `point` moved within its plane of constant z into the main camera's view, `margin` in from the
// edges; as it is without a camera.
Vector3 KeepInView(Vector3 point, float margin) {
  const Camera* camera = Camera::main();
  if (!camera) return point;
  const Vector3 seen = camera->WorldToScreenPoint(point);
  const float width = static_cast<float>(camera->pixelWidth()),
              height = static_cast<float>(camera->pixelHeight());
  // In a view 1000 pixels wide, a margin of 0.12 holds x between 120 and 880.
  const float x = std::clamp(seen.x, width * margin, width * (1.f - margin));
  const float y = std::clamp(seen.y, height * margin, height * (1.f - margin));
  // std::clamp hands back an inside value unchanged, so the exact comparison is sound. Returning
  // the original point skips the trip through the screen and back, whose rounding TouchHeld could
  // take for an edge.
  if (seen.z > 0.f && x == seen.x && y == seen.y) return point;
  // A point behind the camera goes to the middle of the view.
  const Ray ray =
      camera->ScreenPointToRay({seen.z > 0.f ? x : width * 0.5f, seen.z > 0.f ? y : height * 0.5f, 0.f});
  // A ray parallel to the plane never meets it, and the division below would blow up.
  if (std::abs(ray.direction.z) < 1e-6f) return point;
  const float along = (point.z - ray.origin.z) / ray.direction.z;
  return along > 0.f ? ray.GetPoint(along) : point;
}

}  // namespace

void WieldingSwipe::Begin(const Transform& bladeTip) {
  Transform* target = lookTargetPoint.Get();
  const Collider* plane = swipeCol.Get();
  // The target moves first, so that restPoint, read next, is the place from which
  // BladeFollowRoutine measures the rig's shift.
  if (target && plane) target->SetPosition(plane->transform()->position());
  restPoint = previousToolsParentPos = target ? target->position() : Vector3(0.f);
  previousMousePos = touchMousePos = StaticMethod::MousePosition();
  lookStart = previousToolsParentPos;
  tipStart = bladeTip.position();
  drag = Vector2(0.f);
}

void WieldingSwipe::FollowTipDepth(const Transform& bladeTip) const {
  if (const Collider* plane = swipeCol.Get()) {
    Vector3 p = plane->transform()->position();
    // Only the depth changes; the marker keeps its own x and y. TouchHeld reads this z back for
    // the tip target, which is why FingerFrame calls this first.
    p.z = bladeTip.position().z;
    plane->transform()->SetPosition(p);
  }
}

void WieldingSwipe::TouchBegan(Blade* blade) {
  const Transform* target = lookTargetPoint.Get();
  // Target and pointer are recorded as a pair: TouchHeld adds the pointer's travel since then to
  // this position, so zero travel leaves the target where it stood.
  previousToolsParentPos = target ? target->position() : previousToolsParentPos;
  previousMousePos = touchMousePos = StaticMethod::MousePosition();
  lookStart = previousToolsParentPos;
  tipStart = TipTarget();
  drag = Vector2(0.f);
  swung = false;
  PlayAuraTrail(blade, true);
}

float WieldingSwipe::TouchHeld(Transform& bladeTip) {
  // The trail appears on the first held frame, not on the press, and this test keeps it to one per
  // touch.
  if (!nowTrail)
    if (const GameObject* original = pinataTrailTemplate.Get()) {
      GameObject* trail = Instantiate(original, &bladeTip);
      trail->transform()->SetLocalPosition(Vector3(0.f));
      trail->transform()->SetLocalRotation(kIdentityRotation);
      nowTrail = trail;
    }
  const Vector3 pointer = StaticMethod::MousePosition();
  // Measured in the screen's shorter side (its width when upright), so that in a landscape
  // window a drag up the screen still reaches the top of the view.
  const float side = static_cast<float>(std::max(1, std::min(Screen::width(), Screen::height())));
  drag = Vector2(pointer.x - touchMousePos.x, pointer.y - touchMousePos.y) / side;
  // With dragGain 6 and a shorter side of 1080 pixels, 540 pixels of travel is 0.5 and moves the
  // target 3 units.
  const Vector2 anchored = Vector2(pointer.x - previousMousePos.x, pointer.y - previousMousePos.y) / side;
  const Vector3 wanted(previousToolsParentPos.x + anchored.x * dragGain,
                       previousToolsParentPos.y + anchored.y * dragGain, previousToolsParentPos.z);
  const Vector3 kept = KeepInView(wanted, kViewMargin);
  // Both anchors move together, or the target would jump on the next frame. touchMousePos stays,
  // so drag still describes the whole touch. The tolerance ignores projection rounding.
  if (glm::length(kept - wanted) > 1e-4f) {
    previousToolsParentPos = kept;
    previousMousePos = pointer;
  }
  if (Transform* target = lookTargetPoint.Get()) target->SetPosition(kept);
  Vector3 tip = bladeTip.position();
  if (const Collider* plane = swipeCol.Get()) tip.z = plane->transform()->position().z;
  if (Transform* tipTarget = bladeTipTargetPoint.Get()) tipTarget->SetPosition(tip);
  // This is the straight distance from the segment's start, not the length of the path: a stroke
  // out and back comes to nearly zero.
  return glm::length(tip - tipStart);
}

void WieldingSwipe::TouchEnded(Blade* blade) {
  if (GameObject* trail = nowTrail.Get()) Destroy(trail);
  // Cleared so that the next touch makes a trail of its own.
  nowTrail = nullptr;
  PlayAuraTrail(blade, false);
}

std::vector<RaycastHit> WieldingSwipe::LineOfSight(const Transform& bladeTip, LayerMask mask) const {
  return Physics::RaycastAll(Ray(bladeTip.position(), {0.f, 0.f, 1.f}), kInfinity, mask,
                             QueryTriggerInteraction::Collide);
}

void WieldingSwipe::RestartSegment() {
  if (const Transform* target = lookTargetPoint.Get()) lookStart = target->position();
  tipStart = TipTarget();
  swung = false;
}

void WieldingSwipe::Swing() {
  // FingerFrame calls this on every held frame past the threshold; the flag limits the sound to
  // the first until a new touch or RestartSegment clears it.
  if (swung) return;
  swung = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundName::Swing);
}

bool WieldingSwipe::FingerFrame(Transform& bladeTip, Blade* blade, float threshold, const char* step) {
  FollowTipDepth(bladeTip);
  switch (Input::pointerPhase()) {
    case PointerPhase::Pressed: TouchBegan(blade); return false;
    case PointerPhase::Held: {
      const float dist = TouchHeld(bladeTip);
      Log::Debug(step, ": the tip has swept ", dist);
      // A sweep that strikes nothing goes on returning true each held frame, so the caller keeps
      // looking for targets until it restarts the segment.
      if (dist <= threshold) return false;
      Swing();
      return true;
    }
    case PointerPhase::Released: TouchEnded(blade); return false;
    case PointerPhase::None: return false;
  }
  return false;
}

Vector3 WieldingSwipe::TipTarget() const {
  const Transform* tipTarget = bladeTipTargetPoint.Get();
  return tipTarget ? tipTarget->position() : tipStart;
}

float GetMouseAngle(Vector3 direction) {
  const Vector2 u(direction.x, direction.y), v(0.f, -1.f);
  const float lengths = glm::length(u) * glm::length(v);
  if (lengths < 1e-15f) return 0.f;
  // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. For (1, -1) the
  // cosine is about 0.707 and the angle 45; for (-1, -1) it is -45.
  const float angle = std::acos(std::clamp(glm::dot(u, v) / lengths, -1.f, 1.f)) * 57.29578f;
  return direction.x < 0.f ? -angle : angle;
}

Transform* MakeBladeTip(Blade& blade) {
  const MeshRenderer* look = blade.meshRend.Get();
  // Without a renderer the bounds have no size, and the tip lands on the blade's own position.
  const Bounds bounds = look ? look->bounds() : Bounds(blade.transform()->position(), Vector3(0.f));
  GameObject* tip = NewGameObject("bladeTipTr");
  tip->transform()->SetPosition({bounds.center.x, bounds.max().y, bounds.center.z});
  tip->transform()->SetParent(blade.transform(), true);
  tip->transform()->SetLocalRotation(Euler(WieldingSwipe::kTipTurnDegrees));
  return tip->transform();
}

Routine BladeFollowRoutine(Ref<BladeAnimFormat> rig, Ref<Transform> lookTargetPoint, Vector3 restPoint,
                           RigIdle idle) {
  Vector3 last = StaticMethod::MousePosition();
  Vector3 direction(0.f);
  while (true) {
    // Both are looked up again after each wait, because either may go in between; the routine then
    // ends by itself.
    BladeAnimFormat* r = rig.Get();
    const Transform* target = lookTargetPoint.Get();
    if (!r || !target) co_return;
    switch (Input::pointerPhase()) {
      case PointerPhase::Pressed:
        r->LookRotateToStab(true);
        r->SetBladeLook(true, BladeLookDirection::Forward, WieldingSwipe::kStabLookSeconds, false);
        last = target->position();
        break;
      case PointerPhase::Held: {
        SetTutorial(TutorialMent::SwerveToCut, false);
        idle(*r, false);
        const Vector3 p = target->position();
        // `last` advances only on a counted swipe, so slow drags add up: at 0.2 units a frame in
        // one direction, the third frame reaches 0.6 and sets the direction.
        const bool swiped = glm::length(p - last) > WieldingSwipe::kFollowThreshold;
        if (swiped) direction = p - last;
        r->lookPoint = p;
        // Measured from the rest point rather than the world origin: the steps stand away from it.
        const Vector3 offset = p - restPoint;
        const float follow = WieldingSwipe::kRigFollowFactor;
        // A target 4 right and 2 up of its rest point shifts the rig by 0.6 and 0.3.
        r->transform()->SetLocalPosition({follow * offset.x, follow * offset.y, 0.f});
        // Each held frame closes an eighth of the remaining turn, so the bone eases round. Before
        // the first counted swipe the direction is zero and the bone turns towards 0 degrees.
        if (Transform* bone = r->mainBone.Get())
          bone->SetLocalRotation(Nlerp(bone->localRotation(), Euler(0.f, GetMouseAngle(direction), 0.f),
                                       WieldingSwipe::kMainBoneTurnFraction));
        if (swiped) last = p;
        break;
      }
      case PointerPhase::Released:
        SetTutorial(TutorialMent::SwerveToCut, true);
        r->LookRotateToStab(false);
        idle(*r, true);
        break;
      case PointerPhase::None: break;
    }
    co_await NextFrame();
  }
}

}  // namespace hs
