/*
 * Plays the coating step: the blade is hung over the pot, sinks while the finger is held, spins at
 * the bottom under a camera shake, then gets its aura and rises. StepRoutine drives this in order
 * and waits for each movement before the next, since the tweens and the dip both move the same
 * transform. The dip works in world space, the tweens in the local space of stageEnv, which is why
 * DipPath carries the take-out point in both.
 */
#include "game/forging/BladeCoatingZone.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Platform.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoTransform.h"
#include "game/common/GameFlow.h"
#include "game/effects/ActionLoop.h"
#include "game/forging/ForgingHelpers.h"
#include "game/model/Blade.h"
#include "game/model/BladeAura.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

void LogRendererState(const char* mark, const Blade* blade) {
  const MeshRenderer* rend = blade ? blade->meshRend.Get() : nullptr;
  Log::Debug("지금 meshrend enabled? ", mark, " :", rend && rend->enabled() ? "True" : "False");
}

float EaseInOut(float t) {
  const CurveManager* curves = CurveManager::Instance();
  const CurvPlan* plan = curves ? curves->GetCurvPlan(CurvName::EaseInOut) : nullptr;
  // Without the curve the progress is linear. The clamp keeps the blade between the two pot places
  // even when the last frame takes t past 1.
  return std::clamp(plan ? plan->animCurv.Evaluate(t) : t, 0.f, 1.f);
}

}  // namespace

void BladeCoatingZone::Awake() { stageManager = LevelStage::Instance(); }

void BladeCoatingZone::InitializeZone() {
  DippingEffect(false);
  if (ParticleSystem* boil = boilParticle.Get()) boil->Play();
}

void BladeCoatingZone::DippingEffect(bool b) {
  if (ParticleSystem* boil = boilParticle.Get())
    boil->emission.rateOverTime = b ? kBoilRateDipping : kBoilRateIdle;
  if (ParticleSystem* steam = steamParticle.Get()) {
    // Play only when not yet playing: a restart would start the steam's cycle over every frame.
    if (b && !steam->isEmitting()) steam->Play();
    if (!b) steam->Stop();
  }
}

void BladeCoatingZone::CameraShake(bool b) {
  // The running loop is stopped even when a shake is being started, so that two never run side by
  // side.
  StopRoutine(nowCameraShakeRoutine);
  nowCameraShakeRoutine = {};
  if (b) nowCameraShakeRoutine = StartRoutine(CameraShakeRoutine());
}

Routine BladeCoatingZone::CameraShakeRoutine() {
  // Has no end of its own; it asks for a new shake each frame until CameraShake stops it through
  // the stored handle.
  for (;;) {
    if (GameFlow* game = GameFlow::Instance()) game->CameraShake(kTrembleRadius, kTrembleSeconds);
    co_await NextFrame();
  }
}

void BladeCoatingZone::SetCameraIndex(int index) const {
  const LevelStage* stage = stageManager.Get();
  if (stage) stage->SetStepCameraIndex(StepName::BladeCoating, index);
}

std::optional<BladeCoatingZone::DipPath> BladeCoatingZone::HangBladeOverPot() const {
  const LevelStage* stage = stageManager.Get();
  Blade* blade = stage ? stage->NowBlade() : nullptr;
  const Transform* handlePoint = blade ? blade->bladeHandlePoint.Get() : nullptr;
  // Checked before anything is moved, so on failure the blade keeps its parent and pose.
  if (!handlePoint || !dippingTr || !takeOutTr) {
    Log::Error("coating: no blade, handle point or pot places to dip it");
    return std::nullopt;
  }
  LogRendererState("1", blade);
  // Hanging point down, the blade's origin lies L below its handle end.
  const Vector3 below(0.f, -glm::length(blade->transform()->position() - handlePoint->position()), 0.f);
  // Both targets are for the blade's origin, not its handle. If the handle point is 1.5 units from
  // the origin and dippingTr is at height 4, the origin goes to 2.5, which puts the handle at 4
  // once the blade hangs.
  DipPath path{blade, dippingTr->position() + below, takeOutTr->position() + below, {}};
  Transform* holder = stage->stageEnv.Get();
  blade->transform()->SetParent(holder, true);
  // The tweens work in the holder's space.
  path.takeOutLocal = holder ? holder->InverseTransformPoint(path.takeOutPos) : path.takeOutPos;
  TamsoTransform* tamso = StaticMethod::TamsoTr(blade->transform());
  tamso->SetPos(true, path.takeOutLocal, kMoveSeconds, 0.f, CurvName::EaseOut);
  tamso->SetRot(true, Euler(kHangDegrees), kMoveSeconds, 0.f, CurvName::EaseOut);
  return path;
}

Routine BladeCoatingZone::StepRoutine(StepContext /*context*/) {
  // The routine is the zone's own, so `this` holds at every resume; the blade is re-read after waits.
  const std::optional<DipPath> path = HangBladeOverPot();
  // Without a path the step ends at once: no aura is added and the fire object stays as it was.
  if (!path) co_return;
  const Ref<Blade> blade = path->blade;
  const Ref<TamsoTransform> tamso = StaticMethod::TamsoTr(blade->transform());
  const Vector3 dippingPos = path->dippingPos, takeOutPos = path->takeOutPos,
                takeOutLocal = path->takeOutLocal;
  // As long as the two hanging tweens take, so that they do not pull against the positions the dip
  // loop sets.
  co_await WaitSeconds(kMoveSeconds);

  LogRendererState("2", blade.Get());
  SetCameraIndex(0);
  // Counts held time only. Letting go after a quarter of kDippingSeconds leaves t at 0.25, and the
  // next press goes on from there.
  float elapsed = 0.f;
  ActionLoop bubbles(SoundName::CoatBubbles);
  for (;;) {
    const PointerPhase phase = Input::pointerPhase();
    bubbles.Set(phase == PointerPhase::Pressed || phase == PointerPhase::Held);
    if (phase == PointerPhase::Pressed || phase == PointerPhase::Held) {
      SetTutorial(TutorialMent::HoldToDip, false);
      SetCameraIndex(1);
      elapsed += Time::deltaTime();
      const float t = elapsed / kDippingSeconds;
      // Placed from the two end points and t rather than moved by a step per frame, so frame rate
      // and pauses add no drift.
      if (Blade* b = blade.Get())
        b->transform()->SetPosition(takeOutPos + (dippingPos - takeOutPos) * EaseInOut(t));
      DippingEffect(true);
      // The dip completes while the finger is still down; no release is needed. This branch is the
      // loop's only way out.
      if (t >= 1.f) {
        SetTutorial(TutorialMent::HoldToDip, false);
        SetCameraIndex(0);
        LogRendererState("3", blade.Get());
        Haptics::SelectionTick();
        // Started before the spin is awaited and stopped after the loop, so the camera shakes for
        // the whole spin.
        CameraShake(true);
        if (TamsoTransform* spinner = tamso.Get())
          co_await spinner->SetRotAxisRoutine({0.f, 1.f, 0.f}, kSpinDegrees, kSpinSeconds, 0.f,
                                              CurvName::EaseOut);
        break;
      }
    } else {
      // Released: the blade stays where it is and the held time carries over to the next press.
      SetTutorial(TutorialMent::HoldToDip, true);
      SetCameraIndex(0);
    }
    co_await NextFrame();
  }

  CameraShake(false);
  if (Blade* b = blade.Get()) {
    b->AddBladeAura(StaticMethod::ModifiedAlpha(b->MetalColor(), kAuraAlpha));
    if (BladeAura* aura = b->GetBladeAura()) aura->PlayBladeAura(true);
    PlaySound(SoundName::Aura);
  }
  if (TamsoTransform* riser = tamso.Get()) {
    riser->SetPos(false, takeOutLocal, 0.f, 0.f, CurvName::EaseOut);
    // The local take-out point is used here because the blade is still a child of stageEnv; the
    // world position would be off whenever that holder is not at the origin.
    co_await riser->SetPosRoutine(takeOutLocal, kMoveSeconds, 0.f, CurvName::EaseOut);
  }
  // Releasing the finger does not end the effect, so the steam and stronger boil begun by the
  // first held frame last through pauses, spin and rise until this call.
  DippingEffect(false);
  if (Transform* fire = chacholTr.Get()) fire->gameObject()->SetActive(false);
}

}  // namespace hs
