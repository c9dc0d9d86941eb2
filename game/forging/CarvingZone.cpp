/*
 * Turns held time into a position along the answer line and copies the points reached into the
 * player's cut line. StepRoutine sets up the run's state, calls CutFrame once per frame until it
 * returns true, then clears the tools away and has the cutting part thrown out. The two share the
 * refs, the counters and posIndex, so the set-up must come before the first CutFrame. Refs are
 * read again after each wait, and a missing gauge, particle system or cut line only drops its own
 * effect.
 */
#include "game/forging/CarvingZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Platform.h"
#include "game/effects/ActionLoop.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/ToolsParent.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

// Null for a missing tool, a slot past the end, an empty slot or an object without particles; the
// callers test for it.
ParticleSystem* SpecialParticles(const ToolInfo* tool, size_t index) {
  if (!tool || index >= tool->specialObjs.size()) return nullptr;
  const GameObject* object = tool->specialObjs[index].Get();
  return object ? object->GetComponent<ParticleSystem>() : nullptr;
}

Vector3 AtHeight(Vector3 p, float y) {
  p.y = y;
  return p;
}

}  // namespace

void CarvingZone::Awake() {
  uiManager = UIManager::Instance();
  stageManager = LevelStage::Instance();
}

void CarvingZone::InitializeZone() {
  if (SimpleGaugeBar* gauge = DrawingGauge())
    if (Image* fill = gauge->fillRect.Get()) fill->fillAmount = 0.f;
}

// Null while the UI manager or its bar is missing, so each caller tests the result.
SimpleGaugeBar* CarvingZone::DrawingGauge() const {
  const UIManager* ui = uiManager.Get();
  return ui ? ui->drawingGaugeBar.Get() : nullptr;
}

LineRenderer* CarvingZone::MakeUserLineOnMold() const {
  const LevelStage* stage = stageManager.Get();
  SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  GameObject* object = NewGameObject("User Line On Mold", sword ? sword->transform() : nullptr);
  object->SetActive(false);
  // The points are in world space, so this offset does not move them; CutFrame gives each its own
  // height.
  object->transform()->SetLocalPosition(kUserLineLift);
  auto* line = object->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = kUserLineWidth;
  line->useWorldSpace = true;
  line->castShadows = false;
  if (const ResourceManager* resources = ResourceManager::Instance())
    line->SetSharedMaterial(resources->mat_swordLineForUser);
  line->SetPositionCount(0);
  // Scales both end widths: 0.15 * 0.3 = 0.045 units drawn.
  line->widthMultiplier = kUserLineWidthMultiplier;
  return line;
}

// The index is not checked here: callers keep it between 0 and posCount - 1. Without an answer
// line the result is the origin.
Vector3 CarvingZone::AnswerPoint(int i) const {
  const LineRenderer* answer = lineRendOnMold_answer.Get();
  if (!answer) return Vector3(0.f);
  const Vector3 p = answer->GetPosition(i);
  // Through the line's whole transform: the sword set lies turned on the bench, and adding the
  // line's position alone would cut an outline turned away from the mold's.
  return answer->useWorldSpace ? p : answer->transform()->TransformPoint(p);
}

void CarvingZone::StopParticles() const {
  if (ParticleSystem* smoke = smokeParticle.Get()) smoke->Stop();
  if (ParticleSystem* sparks = sparkParticle.Get()) sparks->Stop();
}

Routine CarvingZone::StepRoutine(StepContext /*context*/) {
  // The zone's own routine: the rig and the lines are re-read after every wait.
  const LevelStage* stage = stageManager.Get();
  ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  LineRenderer* answer = sword ? sword->LineRendOnMold_answer() : nullptr;
  // Two points are the least that make a path, and they keep posCount - 1, the divisor in
  // CutFrame, above zero.
  if (!rig || !answer || answer->positionCount() < 2) {
    Log::Error("carving: the level has no tool rig or no answer line to cut along");
    co_return;
  }
  // Start.
  if (SimpleGaugeBar* gauge = DrawingGauge()) {
    gauge->SetTargetPerone(0.f);
    // Its refresh stops whenever the step's page is hidden, so it is restarted with every cut.
    if (gauge->gameObject()->activeInHierarchy()) gauge->StartGaugeRoutine();
  }
  lineOnMold = MakeUserLineOnMold();
  // Must be set before the rig is placed below, because AnswerPoint reads the line from this
  // field.
  lineRendOnMold_answer = answer;
  nowToolsParent = rig;
  SetTutorial(TutorialMent::HoldToCut, true);
  rig->MakeToolInfo(ToolName::Laser, true);
  rig->SetTargetPos(AtHeight(AnswerPoint(0), HeightMax()), false);
  co_await WaitSeconds(kLaserSettleSeconds);

  // Set-up.
  if (LineRenderer* cut = lineOnMold.Get()) cut->gameObject()->SetActive(true);
  posIndex = 0;
  if (const LineRenderer* a = lineRendOnMold_answer.Get()) posCount = a->positionCount();
  downAccumTime = 0.f;
  laserProgressAccumTime = 0.f;
  laserProgresstotalTime = kCutTotalTime;
  // A cut dot lies at height 0.57 and so never equals this zero vector, which makes the first
  // CutFrame add the outline's starting point.
  dotPosToAdd = Vector3(0.f);
  rig = nowToolsParent.Get();
  const ToolInfo* laser = rig ? rig->GetToolInfo(ToolName::Laser) : nullptr;
  smokeParticle = SpecialParticles(laser, kSmokeSlot);
  sparkParticle = SpecialParticles(laser, kSparkSlot);

  // Cutting, one pass per frame; the laser hums while it burns.
  ActionLoop laserSound(SoundName::Laser);
  for (;;) {
    // If the line or the rig went away during a wait, the step ends here and the finish below is
    // skipped.
    if (!lineRendOnMold_answer || !nowToolsParent) co_return;
    if (CutFrame()) break;
    laserSound.Set(Input::GetMouseButton(0));
    co_await NextFrame();
  }
  laserSound.Set(false);
  StopParticles();
  SetTutorial(TutorialMent::HoldToCut, false);
  co_await WaitSeconds(kCutDoneSeconds);

  // Finish.
  if (LineRenderer* a = lineRendOnMold_answer.Get()) a->gameObject()->SetActive(false);
  if (LineRenderer* cut = lineOnMold.Get()) cut->gameObject()->SetActive(false);
  // CutFrame returns before its gauge update on the last pass, so the full value is set here.
  if (SimpleGaugeBar* gauge = DrawingGauge()) gauge->SetTargetPerone(1.f);
  if (ToolsParent* r = nowToolsParent.Get()) {
    r->SetTargetPos(AtHeight(r->transform()->position(), kRigAwayHeight), true);
    r->MakeToolInfo(ToolName::None, true);
  }
  if (const LevelStage* s = stageManager.Get())
    if (const SwordSet* sw = s->nowSwordSet.Get())
      if (BladeCuttingPart* part = sw->bladeCuttingPart.Get()) part->CastAway();
  Log::Debug("carving: the outline is cut, the cutting part is thrown out");
  co_await WaitSeconds(kCastAwaySeconds);
}

// Works in a fixed order: input moves posIndex, then the cut line and the rig follow it, and only
// then is the end tested. That way the final point is still drawn in the frame that finishes the
// cut.
bool CarvingZone::CutFrame() {
  const float dt = Time::deltaTime();
  // A release and a new press within one frame count as an unbroken hold, so the prompt stays
  // hidden and the particles keep running.
  if (Input::GetMouseButtonUp(0) && !Input::GetMouseButtonDown(0)) {
    SetTutorial(TutorialMent::HoldToCut, true);
    StopParticles();
  }
  float laserHeight = kLaserUpHeight;
  if (Input::GetMouseButton(0)) {
    ParticleSystem* sparks = sparkParticle.Get();
    if (sparks && !sparks->isPlaying()) sparks->Play();
    ParticleSystem* smoke = smokeParticle.Get();
    if (smoke && !smoke->isPlaying()) smoke->Play();
    Haptics::SelectionTick();
    SetTutorial(TutorialMent::HoldToCut, false);
    downAccumTime += dt;
    // Only time past the delay counts as travel. Releasing clears downAccumTime but keeps
    // laserProgressAccumTime, so each new hold waits 0.3 s again and then resumes where the cut
    // stopped.
    if (downAccumTime > kHoldDelay) {
      laserProgressAccumTime += dt;
      const float t = std::clamp(laserProgressAccumTime / laserProgresstotalTime, 0.f, 1.f);
      // Rounds down: with 11 points and 2.6 s of travel, t is 0.52 and 10 * 0.52 = 5.2 gives index
      // 5. The last index is reached only at t = 1, and a long frame may skip points, which the
      // cut line then joins with a straight stretch.
      posIndex = static_cast<int>(static_cast<float>(posCount - 1) * t);
    }
    laserHeight = kLaserHeldHeight;
  } else {
    downAccumTime = 0.f;
  }

  const Vector3 dot = AtHeight(AnswerPoint(posIndex), kCutLineHeight);
  // Adds a point only when the dot has moved, so a paused laser does not pile up duplicates.
  if (dot != dotPosToAdd) {
    dotPosToAdd = dot;
    if (LineRenderer* cut = lineOnMold.Get()) {
      cut->SetPositionCount(cut->positionCount() + 1);
      cut->SetPosition(cut->positionCount() - 1, dot);
    }
  }
  if (ToolsParent* rig = nowToolsParent.Get())
    rig->SetTargetPos(AtHeight(AnswerPoint(posIndex), laserHeight), true);

  if (laserProgressAccumTime > laserProgresstotalTime) return true;
  // Follows the point index rather than the time, so it advances in steps: index 5 of 11 points
  // gives 5 / 10 = 0.5.
  if (SimpleGaugeBar* gauge = DrawingGauge())
    gauge->targetPerone = static_cast<float>(posIndex) / static_cast<float>(posCount - 1);
  return false;
}

}  // namespace hs
