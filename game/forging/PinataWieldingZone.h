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
  static constexpr float kHandOverSpeed = 1.f;  // the blade's move into the rig's hand; 1 takes a second
  // A hit: the body pops to kPopScale over kPopSeconds; the sparks, kSparkOffset towards the
  // camera so that they show in front, are scaled to kHitSparkScale; the camera jolts.
  static constexpr float kPopSeconds = 0.1f;
  static constexpr float kPopScale = 1.1f;
  static constexpr Vector3 kSparkOffset{0.f, 0.f, -1.5f};
  static constexpr float kHitSparkScale = 2.5f;
  static constexpr float kShakeRadius = 0.05f;  // at every hit and every slashed part
  static constexpr float kShakeSeconds = 0.05f;
  // The close: the rig settles, the parts are slashed one every kSecondsBetweenParts (their sparks
  // scaled to kBreakSparkScale), and the broken piñata is watched for kFinalSeconds.
  static constexpr float kSettleSeconds = 1.f;
  static constexpr float kSecondsBetweenParts = 0.02f;
  static constexpr float kBreakSparkScale = 2.f;
  static constexpr float kFinalSeconds = 3.f;
  // The idle pose's blend times (seconds): the blade's turn and move back, the look to the right.
  static constexpr float kIdleTurnSeconds = 0.2f;
  static constexpr float kIdleMoveSeconds = 0.2f;
  static constexpr float kIdleLookSeconds = 0.1f;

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
