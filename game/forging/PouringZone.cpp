/*
 * Runs the metal pouring step as four coroutines awaited in turn: set-up, pour, gather and close.
 * They share one PourRun, and the step stops after the first of the early phases that leaves its
 * `going` flag false. In the pour, the finger drags and tips the bowl, the spilt drops are handed
 * to PouredDrops, and the blade's own fill reading decides when the loop ends. The drops live
 * under waterDropParent from spill to close, where they are shrunk before being destroyed. The
 * combine camera and plane must stay on for that whole time.
 */
#include "game/forging/PouringZone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/anim/StaticMethod.h"
#include "game/effects/ActionLoop.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/PouredDrops.h"
#include "game/forging/SortingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/forging/WaterDrop.h"
#include "game/model/Blade.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/BladeMold.h"
#include "game/model/LevelStage.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"
#include "game/model/SwordSet.h"
#include "game/model/TamsoMetal.h"
#include "game/model/WaterDetector.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

// Shown while the finger is off the screen and hidden once it drags.
void SetPrompt(bool on) { SetTutorial(TutorialMent::SwipeToPour, on); }

void SetPouring(OreBowlInfo& bowl, bool on) {
  if (OreBowlLiquid* liquid = bowl.oreBowlLiquid.Get()) liquid->isPouring = on;
}

// May be null, so callers test it and the pour goes on without a gauge.
SimpleGaugeBar* FillGauge() {
  const UIManager* ui = UIManager::Instance();
  return ui ? ui->pouringGaugeBar.Get() : nullptr;
}

}  // namespace

// The two ends of the bowl's local turn: a drag eases it towards RotMax, a free finger lets it
// ease back to RotMin.
Quaternion PouringZone::RotMax() { return Euler(kTippedDegrees); }
Quaternion PouringZone::RotMin() { return kIdentityRotation; }

void PouringZone::Awake() { stageManager = LevelStage::Instance(); }

void PouringZone::InitializeZone() { SetWaterDropCombineSystem(false); }

// Switching off also destroys the drops under waterDropParent, so it may come only before the
// first spill or after the last use of the drops.
void PouringZone::SetWaterDropCombineSystem(bool on) {
  if (const LevelStage* stage = stageManager.Get()) {
    if (Camera* camera = stage->waterDropCamera.Get()) camera->SetEnabled(on);
    if (Renderer* plane = stage->waterDropCombinePlaneRender.Get()) plane->SetEnabled(on);
  }
  if (!on) StaticMethod::DestroyAllChildren(waterDropParent.Get());
}

// The bounds are taken once and the plane does not follow the mold, so the mold must already stand
// in its place.
void PouringZone::LayCombinePlaneOver(const Bounds& mold) {
  const LevelStage* stage = stageManager.Get();
  Renderer* plane = stage ? stage->waterDropCombinePlaneRender.Get() : nullptr;
  if (!plane) return;
  // The metal takes the drops' depth, not the plane's; level with the mold's top, the plane covers
  // the view behind the stream and around the mold where spills land.
  const Vector3 centre = mold.center;
  plane->transform()->SetPositionAndRotation({centre.x, mold.max().y + kCombinePlaneLift, centre.z},
                                             kIdentityRotation);
}

// The switch is made on the plane's shared material and so holds until it is set again:
// SetUpRoutine turns it on, GatherRoutine turns it off.
void PouringZone::SetMetalAtDropDepth(bool on) {
  const LevelStage* stage = stageManager.Get();
  const Renderer* plane = stage ? stage->waterDropCombinePlaneRender.Get() : nullptr;
  if (plane) TamsoMetal::SetMetalAtDropDepth(plane->sharedMaterial(), on);
}

void PouringZone::ShowFill(float filled) {
  // The bar shows progress towards the fill that ends the pour, not towards a whole blade. With
  // that fill at 0.95, a reading of 0.475 shows half a bar, and 0.95 or more a full one.
  if (SimpleGaugeBar* gauge = FillGauge()) gauge->targetPerone = Clamp01(filled / kFullPerone);
}

// Returns null when the template or the bowl's lip is missing; PouredDrops::Add ignores a null
// drop. Parenting to waterDropParent matters, because gathering and shrinking find the drops by
// walking its children.
WaterDrop* PouringZone::SpawnWaterDrop(const OreBowlInfo& bowl) {
  const WaterDrop* original = waterDropTemplate.Get();
  const Transform* lip = bowl.bowlWaterGizmo.Get();
  if (!original || !lip) return nullptr;
  WaterDrop* drop = Instantiate(original, waterDropParent.Get());
  drop->transform()->SetPosition(lip->position());
  // Each constant holds a range, x its low and y its high end. The first value pushes along world
  // z and the second along world x, so the drops fan out instead of falling in one line.
  const float a = Random::Range(kDropKickAcross.x, kDropKickAcross.y),
              b = Random::Range(kDropKickOut.x, kDropKickOut.y);
  if (Rigidbody* body = drop->ThisRb())
    body->AddForce(Vector3(0.f, 0.f, 1.f) * a + Vector3(1.f, 0.f, 0.f) * b, ForceMode::Impulse);
  drop->InitializeWaterDrop();
  return drop;
}

// Scaled by the screen's shorter side, so a drag over the same share of it moves the bowl equally
// far on any resolution: twice the reference side halves the step per pixel. A screen size of 0
// would divide by zero, so the plain constant is used then.
float PouringZone::DragWorldPerPixel() {
  const int shorter = std::min(Screen::width(), Screen::height());
  return shorter > 0 ? kDragWorldPerPixel * kReferenceShorterSide / static_cast<float>(shorter)
                     : kDragWorldPerPixel;
}

// What the pour's phases share; the phases are the zone's own routines, awaited in turn.
struct PouringZone::PourRun {
  // These are Refs because the objects can be destroyed while a phase waits, so phases test them
  // again before use.
  Ref<LevelStage> stage;
  Ref<SwordSet> swordSet;
  Ref<Blade> blade;
  Ref<OreBowlInfo> oreBowlInfo;
  Ref<ToolsParent> toolsParent;
  Ref<MeshRenderer> moldRend;
  Ref<MeshRenderer> bladeRend;
  Ref<ToolInfo> bowlTool;
  bool isNextStepPlanGrinding = false;
  Vector3 toolsParentInitialPos{0.f};
  Quaternion moldTurn = kIdentityRotation;  // the frame the drag is read in
  // Set when the mold is full; GatherRoutine uses it both as the flight time of the drops and as
  // its own wait.
  float totalTimeMoveWaterDrop = 0.f;
  bool going = false;                        // the phase ended as planned, so the next one runs
  ActionLoop moldHiss{SoundName::MoldHiss};  // while the metal pours, until it has settled
};

// The run lives in this coroutine's frame, which outlasts the phases it awaits, so they can safely
// keep references into it.
Routine PouringZone::StepRoutine(StepContext /*context*/) {
  PourRun run;
  co_await SetUpRoutine(run);
  if (!run.going) co_return;
  co_await PourRoutine(run);
  if (!run.going) co_return;
  co_await GatherRoutine(run);
  if (!run.going) co_return;
  co_await CloseRoutine(run);
}

// `going` starts out false and is set on the last line, so every early exit here ends the whole
// step.
Routine PouringZone::SetUpRoutine(PourRun& run) {
  const Ref<LevelStage> stage = stageManager;
  const Ref<SwordSet> swordSet = stage ? stage->nowSwordSet : nullptr;
  const Ref<Blade> blade = stage ? stage->NowBlade() : nullptr;
  const Ref<OreBowlInfo> oreBowlInfo = stage ? stage->nowOreBowlInfo : nullptr;
  const Ref<ToolsParent> toolsParent = stage ? stage->nowToolsParent : nullptr;
  const BladeMold* mold = swordSet ? swordSet->bladeMold.Get() : nullptr;
  const Ref<MeshRenderer> moldRend = mold ? mold->meshRend : nullptr;
  const Ref<MeshRenderer> bladeRend = blade ? blade->meshRend : nullptr;
  // The sword set needs no test of its own: without one there is no mold and therefore no
  // moldRend.
  if (!blade || !oreBowlInfo || !toolsParent || !moldRend || !bladeRend) {
    Log::Error("pouring: the level has no blade, mold, bowl or tool rig; the step cannot be played");
    co_return;
  }

  // 1. The blade's detector field and lumps, the combine system, the bowl over the mold.
  const bool isNextStepPlanGrinding = stage->StepNameAt(1) == StepName::Grinding;
  blade->MakeDirtyObjects(kDirtyObjectCount);
  // The detectors must exist before PourRoutine starts, since PouredDrops reads their heights
  // once, in its constructor.
  blade->MakeWaterDetectors(kWaterDetectorCount);
  if (Transform* detectors = blade->waterDetectorParent.Get()) detectors->gameObject()->SetActive(true);
  SetPrompt(true);
  if (SimpleGaugeBar* gauge = FillGauge()) {
    gauge->SetTargetPerone(0.f);
    // Its refresh stops whenever the step's page is hidden, so it is restarted with every pour.
    if (gauge->gameObject()->activeInHierarchy()) gauge->StartGaugeRoutine();
  }
  SetWaterDropCombineSystem(true);
  LayCombinePlaneOver(moldRend->bounds());
  SetMetalAtDropDepth(true);
  // The rig's resting point is over the mold's pivot, at the raised height.
  Vector3 toolsParentInitialPos = moldRend->transform()->position();
  toolsParentInitialPos.y = HeightMax();
  oreBowlInfo->MakeOreBowlMode(OreBowlInfo::BowlMode::InPouringZone);
  const Ref<ToolInfo> bowlTool = toolsParent->GetToolInfo(ToolName::Bowl);
  if (!bowlTool) {
    Log::Error("pouring: the tool rig has no bowl mount");
    co_return;
  }
  // Into the mount, which hangs beside the rig's point (the rig turns no more than the step needs).
  const Vector3 bowlInMount = toolsParentInitialPos + bowlTool->transform()->localPosition();
  // Without a sorting zone the flight is skipped and the set-up carries on.
  if (SortingZone* sorting = stage->ZoneOf<SortingZone>(StepName::Sorting))
    co_await sorting->MoveOreBowlRoutine(bowlInMount, kIdentityRotation, kBowlToMoldSeconds,
                                         CurvName::EaseOut);
  // The flight spans many frames, in which any of these may have gone.
  if (!oreBowlInfo || !toolsParent || !blade || !bowlTool) co_return;

  // 2. The bowl on the rig.
  toolsParent->MakeToolInfo(ToolName::Bowl, true);
  bowlTool->SetOn(true, false);
  // The rig is sent to its point before the bowl is hung on the mount and before the anchor reads
  // the rig's position.
  toolsParent->SetTargetPos(toolsParentInitialPos, false);
  oreBowlInfo->transform()->SetParent(bowlTool->transform(), true);
  // A finger already down when the pour starts sends no new press, so the drag needs an anchor
  // from the outset.
  drag.TakeAnchor(toolsParent->transform()->position(), StaticMethod::MousePosition());
  // The drag is read in the mold's frame: screen up moves along the blade towards its tip (+x of the
  // sword set), screen right towards its -z side, whichever way the level lays the mold.
  const Quaternion moldTurn =
      AngleAxis(EulerAngles(moldRend->transform()->rotation()).y, Vector3(0.f, 1.f, 0.f));
  // The run is filled in one go after the last early exit, with `going` last.
  run.stage = stage;
  run.swordSet = swordSet;
  run.blade = blade;
  run.oreBowlInfo = oreBowlInfo;
  run.toolsParent = toolsParent;
  run.moldRend = moldRend;
  run.bladeRend = bladeRend;
  run.bowlTool = bowlTool;
  run.isNextStepPlanGrinding = isNextStepPlanGrinding;
  run.toolsParentInitialPos = toolsParentInitialPos;
  run.moldTurn = moldTurn;
  run.going = true;
}

// Each pass tests the fill, then reads the finger, then updates the sounds and the drops, and then
// waits a frame. The references taken from the run stay valid because StepRoutine keeps it alive.
Routine PouringZone::PourRoutine(PourRun& run) {
  const Ref<LevelStage>& stage = run.stage;
  const Ref<Blade>& blade = run.blade;
  const Ref<OreBowlInfo>& oreBowlInfo = run.oreBowlInfo;
  const Ref<ToolsParent>& toolsParent = run.toolsParent;
  const Ref<MeshRenderer>& moldRend = run.moldRend;
  const Ref<MeshRenderer>& bladeRend = run.bladeRend;
  const Ref<ToolInfo>& bowlTool = run.bowlTool;
  const Quaternion moldTurn = run.moldTurn;
  // Cleared again, so that losing an object in mid-pour stops the step instead of starting the
  // gathering.
  run.going = false;
  // Seconds the bowl has been tipped since the finger last lifted; it advances only on frames when
  // the drag is within bounds.
  float pourDeltime = 0.f;
  const float pourTotalTime = kPourDelaySeconds;
  // 3. Pour until the detectors see liquid over 95 % of the blade.
  ActionLoop pourSound(SoundName::Pour);  // from the first drop until the finger lifts
  // What the finger spills, kept within the physics world's bounds.
  PouredDrops pouredDrops(moldRend->bounds(), blade->waterDetectors);
  while (true) {
    if (!blade || !toolsParent || !bowlTool || !oreBowlInfo) co_return;
    const float filled = blade->WaterFilledPerone();
    ShowFill(filled);
    // Once full, the finger is no longer read. The pour sound stops here, while the mold's hiss
    // goes on until GatherRoutine ends it. The retiring is awaited inside this routine because
    // pouredDrops is its local.
    if (filled >= kFullPerone) {
      SetStepCamera(stage.Get(), StepName::Pouring, 1);
      toolsParent->MakeToolInfo(ToolName::None, true);
      SetPrompt(false);
      Log::Warning("ㅇㅓ디냐 ");
      run.totalTimeMoveWaterDrop = kGatherSeconds;
      pourSound.Set(false);
      co_await RetireDropsWhileWaiting(pouredDrops, kRetireSeconds);
      break;
    }
    const float dt = Time::deltaTime();
    const Vector3 mouse = StaticMethod::MousePosition();
    Transform* tool = bowlTool->transform();
    if (Input::GetMouseButtonDown(0)) {
      // Each press measures from where the rig is now, so the bowl does not jump to the finger.
      drag.TakeAnchor(toolsParent->transform()->position(), mouse);
    } else if (Input::GetMouseButton(0)) {
      SetPrompt(false);
      SetPouring(*oreBowlInfo, true);
      const Vector3 delta = drag.PointerDelta(mouse);
      // Pointer travel up becomes the mold's +x and travel right its -z. With an unturned mold, 50
      // pixels right and 100 up move the bowl 100 steps along +x and 50 along -z. The turn is
      // about the y axis, so the height stays as the anchor gives it.
      const Vector3 candidate =
          drag.AnchorAtHeight(HeightMin()) +
          moldTurn * Vector3(delta.y * DragWorldPerPixel(), 0.f, -delta.x * DragWorldPerPixel());
      const Vector3 excess = GetExtrudeDeltaVec(candidate, bladeRend->bounds(), kForgiveBoundaryLength);
      if (glm::length(excess) > 0.f) {
        // Past the boundary the target is left alone and the anchor restarts at the finger, so
        // dragging back works at once instead of first undoing the overshoot. No drops spill on
        // such a frame, but pourDeltime keeps its value, so the running sounds go on.
        drag.TakeAnchor(toolsParent->transform()->position(), mouse);
      } else {
        toolsParent->SetTargetPos(candidate, true);
        // Each frame closes a share of the turn that is left, so the bowl tips fast at first and
        // then eases in.
        tool->SetLocalRotation(Nlerp(tool->localRotation(), RotMax(), dt * kTipRate));
        // The timer is exactly 0 only until the first dt is added, which gives one sound for each
        // tipping.
        if (pourDeltime == 0.f) PlaySound(SoundName::BowlTip);
        pourDeltime += dt;
        if (pourDeltime > pourTotalTime)
          for (int i = 0; i < kDropsPerFrame; ++i) pouredDrops.Add(SpawnWaterDrop(*oreBowlInfo));
      }
      Log::Debug(filled);
    } else if (Input::GetMouseButtonUp(0)) {
      SetPrompt(true);
      // Back to 0, so the next tipping has to wait out the delay again and plays its sound again;
      // both loops below fall silent on this frame.
      pourDeltime = 0.f;
      Vector3 lifted = toolsParent->transform()->position();
      lifted.y = HeightMax();
      toolsParent->SetTargetPos(lifted, true);
      SetPouring(*oreBowlInfo, false);
    } else {
      // Runs only on frames without a press, hold or lift, so the bowl starts to right itself on
      // the frame after the lift.
      tool->SetLocalRotation(Nlerp(tool->localRotation(), RotMin(), kUprightRate * dt));
    }
    pourSound.Set(pourDeltime > pourTotalTime);
    pouredDrops.Update(Time::time());
    run.moldHiss.Set(pourDeltime > pourTotalTime);
    co_await NextFrame();
  }
  // Reached only through the break on a full mold.
  run.going = true;
}

Routine PouringZone::GatherRoutine(PourRun& run) {
  const Ref<Blade>& blade = run.blade;
  run.going = false;
  // 4. Gather: every drop flies to a random detector on the blade.
  if (!blade) co_return;
  SetMetalAtDropDepth(false);
  if (Transform* parent = waterDropParent.Get()) {
    const auto& detectors = blade->waterDetectors;
    // The detector list is tested too, since with none there is nothing to pick from and the drops
    // stay where they lie.
    for (int i = 0; i < parent->childCount() && !detectors.empty(); ++i) {
      WaterDrop* drop = parent->GetChild(i)->GetComponent<WaterDrop>();
      // The index has to stay below the list's size, so this counts on Range leaving out its upper
      // end.
      const WaterDetector* target =
          detectors[static_cast<size_t>(Random::Range(0, static_cast<int>(detectors.size())))].Get();
      if (drop && target)
        drop->MoveWaterDrop(target->transform()->position(), run.totalTimeMoveWaterDrop, waterDropMoveCurv);
    }
  }
  // Waits as long as the flights were given, so the drops have arrived before the hiss stops.
  co_await WaitSeconds(run.totalTimeMoveWaterDrop);
  run.moldHiss.Set(false);  // the metal has settled in the mold
  run.going = true;
}

// The last phase, so it leaves `going` alone; an early exit here simply ends the step.
Routine PouringZone::CloseRoutine(PourRun& run) {
  const Ref<SwordSet>& swordSet = run.swordSet;
  const Ref<Blade>& blade = run.blade;
  const bool isNextStepPlanGrinding = run.isNextStepPlanGrinding;
  // 5. The blade comes out of the mold red-hot in its metal colour.
  if (!blade) co_return;
  Log::Debug("다음스텝 Grinding ? ", isNextStepPlanGrinding ? "True" : "False");
  blade->SetBladeSettings(true);
  PlaySound(SoundName::Cooling);
  if (Transform* detectors = blade->waterDetectorParent.Get()) detectors->gameObject()->SetActive(false);
  // The lumps are shown only when grinding comes next, the step they are coloured for below.
  if (Transform* lumps = blade->bladeDirtyObjsParent.Get())
    lumps->gameObject()->SetActive(isNextStepPlanGrinding);
  blade->SetMetalHeatingPerone(1.f);
  // Special and bonus sets keep the colour the blade already has; other sets take that of their
  // paired ore, if there is one.
  if (swordSet && !swordSet->IsSpecialOrBonus())
    if (const Ore* ore = swordSet->PairedOre()) blade->SetMetalColor(ore->SharedMetalColor());
  if (isNextStepPlanGrinding) {
    // Read after the ore's colour was applied, so the lumps match the finished blade. The shade
    // scales alpha as well: at 0.5, (0.8, 0.6, 0.4, 1) would become (0.4, 0.3, 0.2, 0.5).
    const Color c = blade->MetalColor();
    const Color dirt(c.r * kDirtShade, c.g * kDirtShade, c.b * kDirtShade, c.a * kDirtShade);
    for (const Ref<BladeDirtyObject>& lump : blade->dirtyObjects)
      if (BladeDirtyObject* l = lump.Get()) {
        l->SetMetalColor(dirt);
        l->SetMetalHeatingPerone(1.f);
      }
  }
  co_await WaitSeconds(kRedHotSeconds);

  // 6. Shrink the drops away.
  Log::Warning("ㅇㅓ디냐 3");
  // Each drop's time is divided by a random number from 1 up, so they vanish unevenly: a divisor
  // of 2 halves the time, and 1 takes the full kShrinkSeconds.
  if (Transform* parent = waterDropParent.Get())
    for (int i = 0; i < parent->childCount(); ++i)
      if (WaterDrop* drop = parent->GetChild(i)->GetComponent<WaterDrop>())
        drop->SetGraphicScale(0.f, kShrinkSeconds / Random::Range(1.f, kShrinkFastest));
  Log::Warning("ㅇㅓ디냐 4");
  // Covers the slowest shrink, so no drop is still visible when the call below destroys them.
  co_await WaitSeconds(kShrinkSeconds);

  // 7. Camera and plane off, drops gone.
  SetWaterDropCombineSystem(false);
  Log::Warning("ㅇㅓ디냐 5");
}

}  // namespace hs
