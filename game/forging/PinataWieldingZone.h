#pragma once
// The piñata step that closes a bonus level: the sword, held by the rig, smashes the piñata of
// the sword set's nation. Every swipe whose tip sweeps more than 2 units while the piñata lies on
// the tip's line of sight counts a hit (per part the ray passes through): the body pops, coins
// burst out, a slash streak and sparks flash, the camera jolts. After 60 hits, or 10 seconds from
// set-up at the latest, the rig settles, the parts are slashed one after another and the piñata
// breaks apart in a shower of coins.
//
//   co_await stage->StartRoutine(stage->PinataWieldingZone()->StepRoutine());
//
// A fresh zone is made for every level; its step and follow routines are its own and stop when it
// goes. Touch handling, drag and follow are the wielding step's (WieldingSwipe.h).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/forging/StepZone.h"
#include "game/forging/WieldingSwipe.h"

namespace hs {

class BladeAnimFormat;
class Pinata;
class LevelStage;

class PinataWieldingZone final : public ComponentT<PinataWieldingZone, StepZone> {
 public:
  static constexpr float kHitThreshold = 2.f;  // tip travel before a ray is cast
  static constexpr int kHitLimit = 60;
  static constexpr float kWatchdogSeconds = 10.f;

  Ref<LevelStage> stageManager;  // taken at creation
  Ref<Transform> bladeAnimFormatSpawnTr;
  Ref<Transform> pinataSpawnTr;
  WieldingSwipe swipe;  // swipeCol, pinataTrailTemplate, the finger and tip targets, the touch's start
  Ref<BladeAnimFormat> nowBladeAnimFormat;
  Ref<Pinata> nowPinata;
  int nowWieldingCount = 0;
  float watchdog = 0.f;  // seconds since set-up
  RoutineHandle followRoutine;
  Ref<Transform> bladeTipTr;

  void Awake() override;
  // Once per level, after every zone was re-created.
  void InitializeZone() override;
  void ConsistZone() override;
  StepName stepName() const override { return StepName::PinataWielding; }
  Routine StepRoutine(StepContext context) override;
  Routine PinataWieldingClearRoutine();
  // The rig at rest in this step's pose, playing its idle (on), or still (off).
  static void IdleRig(BladeAnimFormat& rig, bool b);
  void WieldingEffet(Vector3 origin, Vector3 direction);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("bladeAnimFormatSpawnTr", bladeAnimFormatSpawnTr);
    r("pinataSpawnTr", pinataSpawnTr);
  }
  void VisitRefs(RefVisitor& v) override {
    v(stageManager, bladeAnimFormatSpawnTr, pinataSpawnTr, swipe, nowBladeAnimFormat, nowPinata,
      followRoutine, bladeTipTr);
  }

 private:
  // One frame of smashing; true once the hit limit or the watchdog ends it.
  bool SmashingFrame();
  void HitAlongSweep(Transform& tip);
};

}  // namespace hs
