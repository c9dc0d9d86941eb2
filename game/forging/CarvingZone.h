#pragma once
// The carving step: holding anywhere lowers the laser onto the mold and, after a short delay, it
// travels by itself along the sword set's answer line, leaving a glowing cut line; releasing lifts
// it and pauses. Five seconds of held travel complete the cut; the cut-out part is thrown out of
// the mold and the step ends. The HUD's drawing gauge shows how far along the outline it is.
//
// A fresh zone is made under its step plan's spawn point for every level; the stage waits for its
// StepRoutine, which is the zone's own: it stops when the zone goes, and the stage goes on.
//
//   co_await stage->StartRoutine(stage->CarvingZone()->StepRoutine());
//
// Heights are world y: the laser sits at 0.5 while held and hovers at 2 while the finger is up;
// the cut line is drawn at 0.57, so the content places the mold's top just under it.

#include <cstddef>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "game/forging/StepZone.h"

namespace hs {

class LineRenderer;
class ParticleSystem;
class SimpleGaugeBar;
class LevelStage;
class ToolsParent;
class UIManager;

class CarvingZone final : public ComponentT<CarvingZone, StepZone> {
 public:
  static constexpr float kHoldDelay = 0.3f;    // holding this long before the laser moves
  static constexpr float kCutTotalTime = 5.f;  // held travel that completes the cut
  static constexpr float kLaserHeldHeight = 0.5f;
  static constexpr float kLaserUpHeight = 2.f;
  static constexpr float kCutLineHeight = 0.57f;
  static constexpr float kRigAwayHeight = 8.f;
  static constexpr float kLaserSettleSeconds = 1.f;  // the laser is placed over the outline's start
  static constexpr float kCutDoneSeconds = 0.5f;     // the finished cut shown before the part goes
  static constexpr float kCastAwaySeconds = 1.f;     // the cut-out part flung away
  // The laser tool's special objects that hold its smoke and its sparks.
  static constexpr size_t kSmokeSlot = 1;
  static constexpr size_t kSparkSlot = 2;
  // The player's cut line: kUserLineLift over the sword set, kUserLineWidth wide at both ends,
  // drawn at kUserLineWidthMultiplier of that.
  static constexpr Vector3 kUserLineLift{0.f, 0.58f, 0.f};
  static constexpr float kUserLineWidth = 0.15f;
  static constexpr float kUserLineWidthMultiplier = 0.3f;

  // Taken at creation.
  Ref<UIManager> uiManager;
  Ref<LevelStage> stageManager;
  // Content.
  Ref<Transform> swordSetSpawnTr;             // where the stage places each level's sword set
  Vector2 toolsParentHeightRange{0.5f, 2.f};  // x: HeightMin, y: HeightMax (where the laser starts)

  // One run of the step.
  Ref<LineRenderer> lineOnMold;             // the player's cut line
  Ref<LineRenderer> lineRendOnMold_answer;  // the outline the laser follows
  Ref<ToolsParent> nowToolsParent;
  int posIndex = 0;
  int posCount = 0;
  float laserProgressAccumTime = 0.f;
  float laserProgresstotalTime = kCutTotalTime;
  float downAccumTime = 0.f;
  Vector3 dotPosToAdd{0.f};
  Ref<ParticleSystem> smokeParticle;
  Ref<ParticleSystem> sparkParticle;

  float HeightMin() const { return toolsParentHeightRange.x; }
  float HeightMax() const { return toolsParentHeightRange.y; }

  void Awake() override;
  // Once per level, after every zone was re-created: the drawing gauge empty.
  void InitializeZone() override;
  StepName stepName() const override { return StepName::Carving; }
  Routine StepRoutine(StepContext context) override;
  // The cut line: a child of the current sword set, world-space points, none yet; inactive until
  // the cutting begins.
  LineRenderer* MakeUserLineOnMold() const;

  void VisitRequiredRefs(RequiredRefs& r) const override { r("swordSetSpawnTr", swordSetSpawnTr); }
  void VisitRefs(RefVisitor& v) override {
    v(uiManager, stageManager, swordSetSpawnTr, lineOnMold, lineRendOnMold_answer, nowToolsParent,
      smokeParticle, sparkParticle);
  }

 private:
  SimpleGaugeBar* DrawingGauge() const;
  // Answer point i in world space, as the answer line draws it.
  Vector3 AnswerPoint(int i) const;
  // One frame of cutting; true once the held travel passed the total.
  bool CutFrame();
  void StopParticles() const;
};

}  // namespace hs
