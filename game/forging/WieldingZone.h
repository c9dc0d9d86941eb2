#pragma once
// The wielding step: the finished sword, held by the rig, cuts five training dummies.
// The sword follows the finger; whenever its tip has swept more than 1.6 units since the touch
// began (or since the last cut), every dummy on the tip's line of sight along world forward is cut
// along the swept segment, with a slash streak, a camera jolt and a haptic tick, and its pieces
// fly apart. Dummies slide in one at a time from a random side; the step ends after the fifth.
// A dummy counts only once a cut has replaced it; a refused cut is tried again by the next stroke,
// and a dummy that refuses three breaks into halves along its middle, so the step cannot stall.
// The last dummy's halves are only nudged apart: they fall where it stood, in view as the step ends.
//
//   co_await stage->StartRoutine(stage->WieldingZone()->StepRoutine());
//
// A fresh zone is made for every level. The step, follow and dummy routines are the zone's own:
// they stop when the zone goes, and the stage goes on with its next step. The cutting behaviour hands the
// pieces of each cut to WhenCreatedObjs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/cutting/CutPiecesReceiver.h"
#include "engine/math/MathTypes.h"
#include "game/forging/StepZone.h"
#include "game/forging/WieldingSwipe.h"

namespace hs {

class BladeAnimFormat;
class CuttableTarget;
class Dummy;
class LevelStage;

class WieldingZone final : public ComponentT<WieldingZone, StepZone>, public CutPiecesReceiver {
 public:
  static constexpr float kCutThreshold = 1.6f;  // tip travel before a ray is cast
  static constexpr float kHandOverSpeed = 1.f;  // the blade's move into the rig's hand; 1 takes a second
  static constexpr int kDummyCount = 5;
  static constexpr float kDummySideOffset = 8.f;
  static constexpr float kDummyTravelTime = 0.5f;
  static constexpr float kPauseAfterCut = 1.f;
  static constexpr float kCutShakeRadius = 0.1f;  // the camera's jolt at every cut
  static constexpr float kCutShakeSeconds = 0.15f;
  // Refused cuts of one dummy before it breaks along its middle instead.
  static constexpr int kRefusalsBeforeBreak = 3;
  // How far the breaking segment reaches past the dummy's drawn sides, so that it crosses it whole.
  static constexpr float kBreakOverhang = 1.f;
  // The idle pose's blend times (seconds): the blade's turn and move back, the look to the right.
  static constexpr float kIdleTurnSeconds = 0.8f;
  static constexpr float kIdleMoveSeconds = 0.4f;
  static constexpr float kIdleLookSeconds = 0.2f;
  // A cut piece's mass grows with its size (the length of its bounds' diagonal) from kPieceMassMin
  // to kPieceMassMax at kPieceSizeForMaxMass; its throw is an impulse up, sideways and forwards
  // drawn in these ranges, and a spin of up to kPieceSpin on every axis.
  static constexpr float kPieceMassMin = 0.005f;
  static constexpr float kPieceMassMax = 1.2f;
  static constexpr float kPieceSizeForMaxMass = 3.f;
  static constexpr Vector2 kPieceThrowUp{1.f, 3.f};
  static constexpr Vector2 kPieceThrowSideways{-5.f, 5.f};
  static constexpr Vector2 kPieceThrowForwards{0.1f, 0.2f};
  static constexpr float kPieceSpin = 20.f;
  static constexpr float kLastThrow = 0.2f;  // of the usual throw, for the last dummy's pieces

  Ref<LevelStage> stageManager;  // taken at creation
  Ref<Transform> bladeAnimFormatSpawnTr;
  Ref<Transform> dummySpawnTr;
  WieldingSwipe swipe;  // swipeCol, pinataTrailTemplate, the finger and tip targets, the touch's start
  std::vector<Ref<GameObject>> nowCreatedObjs;
  Ref<BladeAnimFormat> nowBladeAnimFormat;
  bool isAllDummyCleared = false;
  int nowDummyIndex = 0;  // of the dummy in the zone, from 0
  RoutineHandle followRoutine;
  RoutineHandle dummyRoutine;
  Ref<Transform> bladeTipTr;

  void Awake() override;
  // Once per level, after every zone was re-created.
  void InitializeZone() override;
  void ConsistZone() override;
  StepName stepName() const override { return StepName::Wielding; }
  Routine StepRoutine(StepContext context) override;
  Routine MoveDummyRoutine();
  // The rig at rest in this step's pose, playing its idle (on), or still (off).
  static void IdleRig(BladeAnimFormat& rig, bool b);
  void WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) override;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("bladeAnimFormatSpawnTr", bladeAnimFormatSpawnTr);
    r("dummySpawnTr", dummySpawnTr);
  }
  void VisitRefs(RefVisitor& v) override {
    v(stageManager, bladeAnimFormatSpawnTr, dummySpawnTr, swipe, nowCreatedObjs, nowBladeAnimFormat,
      followRoutine, dummyRoutine, bladeTipTr);
  }

 private:
  // One frame of the step; true once the last dummy is done and the rig settled.
  bool WieldingFrame();
  // The dummies on the tip's line of sight are cut along the swept segment.
  void CutAlongSweep(Transform& tip);
  // A cut of the dummy was refused: after kRefusalsBeforeBreak it is cut along its middle, or, when
  // even that is refused, put away whole. True when it is gone.
  bool RefusedCut(Dummy& dummy, CuttableTarget& target);
};

}  // namespace hs
