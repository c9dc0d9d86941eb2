#pragma once
// The pouring step: the bowl hangs over the mold on the tool rig; dragging moves it and tips it,
// and the tipped bowl spills a stream of water drops that fall into the mold and spread. When 95 %
// of the blade's water detectors see liquid the drops gather onto the blade and shrink away, and
// the blade comes out red-hot in its metal colour.
//
//   co_await stage->StartRoutine(pouring->StepRoutine());   // the zone's own routine
//
// A fresh zone is made under its step plan's spawn point for every level; its step routine stops
// when the zone goes. The drops are drawn only by the stage's water-drop camera, whose picture the
// combine plane shows as one merged
// liquid surface; the step switches both on at its start and off at its end, and lays the plane
// flat over the mold, where the metal lies, so that whatever stands in front of the mold hides it.
//
// Drag mapping (pixels to world units, from the anchor), in the mold's frame: screen up moves the
// rig towards the sword set's +x (the blade's tip), screen right towards its -z, 0.0085 per pixel,
// at the working height HeightMin while the finger is down. The rig's point is where the stream
// lands (the content hangs the bowl beside it, lip over it), so it is kept over the cavity: a drag
// that would carry it outside the blade's rectangle shrunk by 0.15 is re-anchored (the stream
// spreads that far). Further out the bowl would reach the props beside the mold and the metal
// would spill over the mold's top and the bench.
//
// The HUD's pouring gauge shows the fill towards the 95 % that counts as full.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/forging/AnchoredDrag.h"
#include "game/forging/StepZone.h"

namespace hs {

struct Bounds;
class OreBowlInfo;
class LevelStage;
class WaterDrop;

class PouringZone final : public ComponentT<PouringZone, StepZone> {
 public:
  // World units the bowl moves per pixel of drag on a phone-sized screen (1080 pixels across its
  // shorter side); DragWorldPerPixel scales it to the window, so a drag across the screen reaches
  // as far in a small desktop window as on a phone.
  static constexpr float kDragWorldPerPixel = 0.0085f;
  static constexpr float kReferenceShorterSide = 1080.f;
  static float DragWorldPerPixel();
  static constexpr float kForgiveBoundaryLength = -0.15f;
  static constexpr float kFullPerone = 0.95f;  // of the blade's detectors seeing liquid
  static constexpr int kWaterDetectorCount = 100;
  static constexpr int kDirtyObjectCount = 150;
  static constexpr int kDropsPerFrame = 3;
  static constexpr float kBowlToMoldSeconds = 1.f;  // the bowl's move from the coals onto the rig
  static constexpr Vector3 kTippedDegrees{-4.938f, 31.561f, 53.437f};  // RotMax, Euler
  static constexpr float kPourDelaySeconds = 0.5f;  // held before the tipped bowl starts spilling
  static constexpr float kTipRate = 3.f;            // how fast the held bowl tips (per second)
  static constexpr float kUprightRate = 2.f;        // how fast the idle bowl rights itself
  // A drop leaves the lip with an impulse drawn along world z in kDropKickAcross and along world x
  // in kDropKickOut.
  static constexpr Vector2 kDropKickAcross{-0.25f, 0.25f};
  static constexpr Vector2 kDropKickOut{-1.5f, -0.7f};
  static constexpr float kRetireSeconds = 0.3f;      // the simulated drops retired once the mold is full
  static constexpr float kGatherSeconds = 1.f;       // the drops' flight onto the blade
  static constexpr float kDirtShade = 0.8f;          // the lumps' colour against the metal's
  static constexpr float kRedHotSeconds = 0.5f;      // the blade shown red-hot before the drops shrink
  static constexpr float kShrinkSeconds = 2.5f;      // the drops' shrinking, at its slowest
  static constexpr float kShrinkFastest = 3.f;       // the quickest drop shrinks this many times faster
  static constexpr float kCombinePlaneLift = 0.02f;  // the combine plane over the mold's top

  Ref<LevelStage> stageManager;  // taken at creation
  AnchoredDrag drag;             // previousToolsParentPos, previousMousePos
  // Content.
  Vector2 toolsParentHeightRange{0.8f, 1.6f};  // x: height while pouring, y: while not
  Ref<Transform> waterDropParent;
  Ref<WaterDrop> waterDropTemplate;
  AnimationCurve waterDropMoveCurv = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

  float HeightMin() const { return toolsParentHeightRange.x; }
  float HeightMax() const { return toolsParentHeightRange.y; }
  static Quaternion RotMax();  // the tipped bowl
  static Quaternion RotMin();  // upright

  void Awake() override;
  // Once per level, after every zone was re-created: the combine system off.
  void InitializeZone() override;
  // The stage's water-drop camera and combine plane on or off; off also destroys every drop.
  void SetWaterDropCombineSystem(bool on);
  StepName stepName() const override { return StepName::Pouring; }
  Routine StepRoutine(StepContext context) override;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("waterDropParent", waterDropParent);
    r("waterDropTemplate", waterDropTemplate);
  }
  void VisitRefs(RefVisitor& v) override { v(stageManager, waterDropParent, waterDropTemplate); }

 private:
  struct PourRun;
  // The step's phases. Set-up: the blade's detectors and lumps, the combine system, the bowl
  // brought over the mold onto the rig. Pour: until the detectors see liquid over kFullPerone of
  // the blade. Gather: every drop flies onto the blade. Close: the blade comes out red-hot, the
  // drops shrink away, the combine system goes off.
  Routine SetUpRoutine(PourRun& run);
  Routine PourRoutine(PourRun& run);
  Routine GatherRoutine(PourRun& run);
  Routine CloseRoutine(PourRun& run);
  // The combine plane level with the mold's top and centred over it.
  void LayCombinePlaneOver(const Bounds& mold);
  // Whether the metal is depth-tested where its drops lie (while they pour) or at the combine plane,
  // over the mold (while they gather into it: on their straight flight they would pass through its
  // walls and vanish in them).
  void SetMetalAtDropDepth(bool on);
  // The HUD gauge's fill: the share of the way to a full mold.
  static void ShowFill(float filled);
  // One drop from the template at the lip of the bowl, kicked away from the lip; null without one.
  WaterDrop* SpawnWaterDrop(const OreBowlInfo& bowl);
};

}  // namespace hs
