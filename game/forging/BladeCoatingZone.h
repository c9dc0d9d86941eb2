#pragma once
// The coating step: the finished sword swings over the boiling pot point down and sinks while the
// finger is held (2.5 s under in all, however many holds it takes), spins twice with a trembling
// camera, rises wrapped in an aura of its own metal colour, and the fire under the pot goes out.
//
//   zone->InitializeZone();              // per level: the pot bubbles quietly
//   co_await zone->StepRoutine();        // the stage awaits it
//
// A fresh zone is made under its step plan's spawn point for every level; the step routine and the
// tremble belong to the zone, which stays until the next level build.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/forging/StepZone.h"

namespace hs {

class Blade;
class ParticleSystem;
class LevelStage;

class BladeCoatingZone final : public ComponentT<BladeCoatingZone, StepZone> {
 public:
  static constexpr float kDippingSeconds = 2.5f;  // held time, cumulative
  static constexpr float kBoilRateDipping = 50.f;
  static constexpr float kBoilRateIdle = 5.f;
  static constexpr float kTrembleRadius = 0.01f;
  static constexpr float kTrembleSeconds = 0.1f;
  static constexpr float kSpinDegrees = 720.f;
  static constexpr float kSpinSeconds = 2.f;
  static constexpr float kMoveSeconds = 1.f;
  static constexpr Vector3 kHangDegrees{0.f, 0.f, -90.f};  // the sword over the pot, point down (Euler)
  static constexpr float kAuraAlpha = 0.25f;

  Ref<LevelStage> stageManager;  // taken at creation
  RoutineHandle nowCameraShakeRoutine;
  // Content.
  Ref<Transform> chacholTr;  // the fire under the pot
  Ref<Transform> dippingTr;  // the handle end when the blade is fully under
  Ref<Transform> takeOutTr;  // the handle end when the sword hangs above the pot
  Ref<ParticleSystem> steamParticle;
  Ref<ParticleSystem> boilParticle;

  void Awake() override;
  void InitializeZone() override;
  // Boiling hard and steaming while the blade is under, bubbling quietly otherwise.
  void DippingEffect(bool b);
  // Stops the running tremble; with b starts one that shakes the camera every frame.
  void CameraShake(bool b);
  StepName stepName() const override { return StepName::BladeCoating; }
  Routine StepRoutine(StepContext context) override;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("chacholTr", chacholTr);
    r("dippingTr", dippingTr);
    r("takeOutTr", takeOutTr);
    r("steamParticle", steamParticle);
    r("boilParticle", boilParticle);
  }
  void VisitRefs(RefVisitor& v) override {
    v(stageManager, nowCameraShakeRoutine, chacholTr, dippingTr, takeOutTr, steamParticle, boilParticle);
  }

 private:
  // Where the sword hangs and dips, its blade's origin in world space.
  struct DipPath {
    Ref<Blade> blade;
    Vector3 dippingPos;
    Vector3 takeOutPos;
    Vector3 takeOutLocal;  // in the blade's new holder
  };
  // Moves the blade under the level's holder and starts its swing over the pot; none without a
  // blade or the pot's places.
  std::optional<DipPath> HangBladeOverPot() const;
  Routine CameraShakeRoutine();
  void SetCameraIndex(int index) const;
};

}  // namespace hs
