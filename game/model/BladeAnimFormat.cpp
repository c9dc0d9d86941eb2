/*
 * Plays clips and runs blends on the rig's own transform and on its equip point. A start call
 * stops the routine held in its handle before storing the new one, so two blends of one kind don't
 * compete. The timed routines take the starting pose once, add up frame time and write the eased
 * mix until the fraction passes 1; the stab turn starts from the present rotation each frame and
 * has no end. That turn and the timed rotation both write the rig's rotation, so running them
 * together mixes their results.
 */
#include "game/model/BladeAnimFormat.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/anim/CurveManager.h"
#include "game/model/SimpleAnimator.h"

namespace hs {
namespace {

// The registry's EaseOut at t, clamped; linear when the registry is missing.
float EaseOut(float t) {
  const CurveManager* curves = CurveManager::Instance();
  const CurvPlan* plan = curves ? curves->GetCurvPlan(CurvName::EaseOut) : nullptr;
  // The result is clamped, not the input: without a plan a fraction past 1 still lands on the
  // target, and a curve that overshoots is cut to 0..1.
  return Clamp01(plan ? plan->animCurv.Evaluate(t) : t);
}

// The stab-look's offset: it turns the rig's up axis onto the look direction.
const Quaternion kStabOffset = Euler(90.f, 0.f, 0.f);
// Share of the remaining turn taken per frame: 0.875 is left after one frame and about 0.34 after
// eight, however long those frames were.
constexpr float kStabTurnFraction = 0.125f;

}  // namespace

const BladeAnimFormatAnimPlan* BladeAnimFormat::GetBladeAnimFormatAnimPlan(
    BladeAnimFormatAnimTypeName type) const {
  for (const BladeAnimFormatAnimPlan& plan : bladeAnimFormatAnimPlans)
    if (plan.bladeAnimFormatAnimTypeName == type) return &plan;
  return nullptr;
}

std::shared_ptr<const AnimationClip> BladeAnimFormat::PlayAnim(BladeAnimFormatAnimTypeName type,
                                                               float speed) {
  // Stays empty for an unlisted type or a plan with no clips as well, and the player is handed
  // that empty clip too.
  std::shared_ptr<const AnimationClip> clip;
  if (type != BladeAnimFormatAnimTypeName::None)
    if (const BladeAnimFormatAnimPlan* plan = GetBladeAnimFormatAnimPlan(type); plan && !plan->clips.empty())
      clip = plan->clips.front();
  if (SimpleAnimator* player = simpleAnimator.Get()) player->SetAnimationClip(clip, speed);
  return clip;
}

void BladeAnimFormat::MoveBladeLocal(bool on, Vector3 targetPos, float totalTime, bool isWorldPos) {
  StopRoutine(nowMoveBladeLocalRoutine);
  nowMoveBladeLocalRoutine.Reset();
  if (on) nowMoveBladeLocalRoutine = StartRoutine(MoveBladeLocalRoutine(targetPos, totalTime, isWorldPos));
}

Routine BladeAnimFormat::MoveBladeLocalRoutine(Vector3 targetPos, float totalTime, bool isWorldPos) {
  Transform* t = transform();
  // Holds t by reference, so the fresh pointer stored in the loop is the one written through.
  auto write = [&](const Vector3& p) { isWorldPos ? t->SetPosition(p) : t->SetLocalPosition(p); };
  if (totalTime <= 0.f) {
    write(targetPos);
    co_return;
  }
  const Vector3 p0 = isWorldPos ? t->position() : t->localPosition();
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    const float k = elapsed / totalTime;
    t = transform();  // this routine is the rig's own: the rig is alive whenever it resumes
    write(p0 + (targetPos - p0) * EaseOut(k));
    // Tested after the write, so the frame that passes the end still writes the final pose: with
    // 0.5 s and frames of 0.2 s, k runs 0.4, 0.8, 1.2 and the third write is the last.
    if (k > 1.f) co_return;
    co_await NextFrame();
  }
}

void BladeAnimFormat::RotateBladeLocal(bool on, Quaternion targetLocalRot, float totalTime) {
  StopRoutine(nowRotateBladeLocalRoutine);
  nowRotateBladeLocalRoutine.Reset();
  if (on) nowRotateBladeLocalRoutine = StartRoutine(RotateBladeLocalRoutine(targetLocalRot, totalTime));
}

Routine BladeAnimFormat::RotateBladeLocalRoutine(Quaternion targetLocalRot, float totalTime) {
  if (totalTime <= 0.f) {
    transform()->SetLocalRotation(targetLocalRot);
    co_return;
  }
  const Quaternion r0 = transform()->localRotation();
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    const float k = elapsed / totalTime;
    transform()->SetLocalRotation(Nlerp(r0, targetLocalRot, EaseOut(k)));
    if (k > 1.f) co_return;
    co_await NextFrame();
  }
}

const BladeLookPlan* BladeAnimFormat::GetBladeLookPlan(BladeLookDirection direction) const {
  for (const BladeLookPlan& plan : bladeLookPlans)
    if (plan.bladeLookDiretion == direction) return &plan;
  return nullptr;
}

void BladeAnimFormat::SetBladeLook(bool on, BladeLookDirection directionName, float totalTime,
                                   bool isImmediately) {
  const BladeLookPlan* plan = GetBladeLookPlan(directionName);
  // Stopped before the checks, so a direction with no plan still ends the running blend and leaves
  // the equip point where it stood.
  StopRoutine(nowSetBladeLookRoutine);
  nowSetBladeLookRoutine.Reset();
  if (!on || !plan || !plan->lookTr) return;
  Transform* equip = equipTr.Get();
  if (!equip) return;
  if (isImmediately) {
    equip->SetLocalPosition(plan->lookTr->localPosition());
    equip->SetLocalRotation(plan->lookTr->localRotation());
    return;
  }
  nowSetBladeLookRoutine = StartRoutine(SetBladeLookRoutine(plan->lookTr, totalTime));
}

Routine BladeAnimFormat::SetBladeLookRoutine(Ref<Transform> lookTr, float totalTime) {
  Transform* equip = equipTr.Get();
  if (!equip) co_return;
  const Vector3 q0 = equip->localPosition();
  const Quaternion r0 = equip->localRotation();
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    // Zero or negative time gives 2, which avoids the division and ends the routine after one
    // write.
    const float k = totalTime > 0.f ? elapsed / totalTime : 2.f;
    const float e = EaseOut(k);
    // The target pose is read afresh each frame, so a moving look target is followed.
    Transform* target = lookTr.Get();
    equip = equipTr.Get();
    if (!target || !equip) co_return;
    equip->SetLocalPosition(q0 + (target->localPosition() - q0) * e);
    equip->SetLocalRotation(Nlerp(r0, target->localRotation(), e));
    if (k > 1.f) co_return;
    co_await NextFrame();
  }
}

void BladeAnimFormat::LookRotateToStab(bool on) {
  StopRoutine(nowLookRotateBoneToStabRoutine);
  nowLookRotateBoneToStabRoutine.Reset();
  if (on) nowLookRotateBoneToStabRoutine = StartRoutine(LookRotateBoneToStabRoutine());
}

Routine BladeAnimFormat::LookRotateBoneToStabRoutine() {
  while (true) {
    Transform* t = transform();
    const Vector3 toLook = lookPoint - t->position();
    // With lookPoint on the rig there is no direction to turn to, so the rotation is kept for this
    // frame.
    if (glm::length(toLook) > 1e-5f) {
      // The offset is on the right and so acts first: it takes +y to +z, the axis LookRotation
      // then aims at lookPoint.
      const Quaternion q = LookRotation(toLook, Vector3(0.f, 1.f, 0.f)) * kStabOffset;
      t->SetRotation(Nlerp(t->rotation(), q, kStabTurnFraction));
    }
    co_await NextFrame();
  }
}

}  // namespace hs
