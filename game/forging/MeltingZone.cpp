/*
 * Turns a held finger into a gauge temperature, and time spent in the gauge's band into melted
 * ores and a filling bowl. StepRoutine gets the ores and the bowl ready, then awaits HeatingOre
 * and FillAndMelt in turn. Each frame FillAndMelt reads the pointer, moves the temperature,
 * classifies it with GetMeltingStatus and passes the outcome to the ores, the hints, the brazier
 * and the bowl's liquid. The ores stay in the sorting zone's list, and nowOres looks it up at each
 * use.
 */
#include "game/forging/MeltingZone.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/effects/ActionLoop.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/SortingZone.h"
#include "game/model/LevelStage.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

SimpleGaugeBar* MeltingGauge() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->meltingGaugeBar.Get() : nullptr;
}

// nowOres returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<Ref<Ore>> kNoOres;

}  // namespace

void MeltingZone::Awake() { stageManager = LevelStage::Instance(); }

void MeltingZone::InitializeZone() {
  if (Chachol* brazier = chachol.Get()) brazier->InitializeChachol();
  if (SimpleGaugeBar* gauge = MeltingGauge()) {
    // The gauge shows only during its step; a hidden one starts its refresh when the step begins.
    if (gauge->gameObject()->activeInHierarchy()) gauge->StartGaugeRoutine();
    // Set whether or not the gauge is showing, so a hidden one already aims at 0 when StepRoutine
    // starts its refresh.
    gauge->targetPerone = 0.f;
  }
}

const std::vector<Ref<Ore>>& MeltingZone::nowOres() const {
  const LevelStage* stage = stageManager.Get();
  const SortingZone* sorting = stage ? stage->ZoneOf<SortingZone>(StepName::Sorting) : nullptr;
  return sorting ? sorting->nowOres : kNoOres;
}

Routine MeltingZone::StepRoutine(StepContext context) {
  const LevelType levelType = context.levelType;
  if (!stageManager) co_return;
  if (SimpleGaugeBar* gauge = MeltingGauge()) gauge->StartGaugeRoutine();
  // A standard level that did not come straight from sorting asks the sorting zone for ores first,
  // so the phases below have pieces to work on.
  if (levelType == LevelType::StandardStage && stageManager->StepNameAt(-1) != StepName::Sorting)
    if (SortingZone* sorting = stageManager->ZoneOf<SortingZone>(StepName::Sorting)) {
      co_await sorting->AutoOreSpawnIfOreDontExist();
      // The stage may have gone during the wait, and the next line dereferences it.
      if (!stageManager) co_return;
    }
  OreBowlInfo* bowl = stageManager->nowOreBowlInfo.Get();
  if (!bowl) {
    Log::Error("melting: the level has no ore bowl to melt into");
    co_return;
  }
  bowl->MakeOreBowlMode(OreBowlInfo::BowlMode::InMeltingZone);
  co_await HeatingOre();
  co_await FillAndMelt();
  co_await WaitSeconds(kFullPauseSeconds);
  if (SimpleGaugeBar* gauge = MeltingGauge()) gauge->StopGaugeRoutine();
}

// The glow-ups are started side by side and covered by one wait of the same length, so ten pieces
// take 0.7 s and not 7 s.
Routine MeltingZone::HeatingOre() {
  for (const Ref<Ore>& piece : nowOres())
    if (Ore* ore = piece.Get()) ore->StartRoutine(ore->HeatingOre(kHeatUpSeconds));
  co_await WaitSeconds(kHeatUpSeconds);
}

Routine MeltingZone::FillAndMelt() {
  accumTime = 0.f;
  totalTime = kFillSeconds;
  nowTempPerone = 0.f;
  const size_t pieceCount = nowOres().size();
  // The count is taken once, so the interval stays fixed while pieces melt away. Six pieces give
  // 0.6 / 6 = 0.1 s each; with none, infinity avoids a division by zero and no melt ever falls
  // due, while the bowl still fills.
  const float timePerMelt = pieceCount > 0 ? kMeltSpreadSeconds / static_cast<float>(pieceCount)
                                           : std::numeric_limits<float>::infinity();
  float accumTimeMelt = 0.f;
  // At a steady frame rate, holding from 0 reaches the band's lower end, 0.56, after 0.56 / 0.2 =
  // 2.8 s. Falling through the whole band, 0.26 wide, takes 2.6 s.
  const float tempStepPerFrame = Time::deltaTime() * kHeatingRate;
  const Ref<OreBowlInfo> oreBowlInfo = stageManager ? stageManager->nowOreBowlInfo : Ref<OreBowlInfo>();
  ActionLoop sizzle(SoundName::Sizzle);  // while the finger fans the fire
  while (true) {
    bool fire = false;
    switch (Input::pointerPhase()) {
      // The frames on which the finger lands or lifts leave the temperature as it is and count as
      // no fire.
      case PointerPhase::Pressed:
      case PointerPhase::Released: break;
      case PointerPhase::Held:
        nowTempPerone += tempStepPerFrame;
        fire = true;
        break;
      case PointerPhase::None: nowTempPerone -= kCoolingShare * tempStepPerFrame; break;
    }
    // Without the clamp, holding on at the top would store up excess heat that has to cool off
    // before the gauge moves again.
    nowTempPerone = Clamp01(nowTempPerone);
    sizzle.Set(fire);
    if (SimpleGaugeBar* gauge = MeltingGauge()) gauge->targetPerone = nowTempPerone;

    const MeltingStatus_Smoke status = GetMeltingStatus(nowTempPerone);
    if (status == MeltingStatus_Smoke::Melt) {
      accumTime += Time::deltaTime();
      accumTimeMelt += Time::deltaTime();
      if (accumTimeMelt > timePerMelt) {
        // Starting over from 0 rounds the interval up to whole frames: with 0.04 s frames and a
        // 0.1 s interval, a melt falls due every third frame, at 0.12 s.
        accumTimeMelt = 0.f;
        // Pieces already marked isMelting are filtered out first, so the choice falls on the
        // lowest one left. When none is left the result is null and nothing starts.
        if (Ore* lowest = GetLowestOre(GetOresList(nowOres(), false)))
          lowest->StartRoutine(lowest->MeltOre(kMeltSeconds));
      }
    }
    // At most one of the two hints shows: this one in the band, the other below it, neither above
    // it.
    SetTutorial(TutorialMent::MeltingHoldInGreen, status == MeltingStatus_Smoke::Melt);
    SetTutorial(TutorialMent::HoldToMelt, status == MeltingStatus_Smoke::Heat);
    if (Chachol* brazier = chachol.Get()) {
      brazier->SetChacholPerformance_Fire(fire ? MeltingStatus_Fire::Heat : MeltingStatus_Fire::Normal);
      brazier->SetChacholPerformance_Smoke(status);
    }
    if (OreBowlInfo* bowl = oreBowlInfo.Get())
      if (OreBowlLiquid* liquid = bowl->oreBowlLiquid.Get()) liquid->targetFillPerone = accumTime / totalTime;
    // Tested after the displays were updated, so the bowl gets its full value before the loop
    // ends.
    if (accumTime / totalTime > 1.f) break;
    co_await NextFrame();
  }
  // The loop can end with the finger still down and the band hint showing, so the sound and both
  // hints are switched off here.
  sizzle.Set(false);
  SetTutorial(TutorialMent::MeltingHoldInGreen, false);
  SetTutorial(TutorialMent::HoldToMelt, false);
  Log::Debug("melting: the bowl is full after ", accumTime, " s in the band");
}

// For example 0.5 is Heat, 0.56 and 0.82 are Melt, and 0.9 is Burn.
MeltingStatus_Smoke MeltingZone::GetMeltingStatus(float nowTemp) {
  // The band's ends are meant to count, whatever the rounding of its centre and half width in float.
  if (std::abs(nowTemp - kBandCentre) <= kBandHalfWidth + 1e-6f) return MeltingStatus_Smoke::Melt;
  return nowTemp < kBandCentre ? MeltingStatus_Smoke::Heat : MeltingStatus_Smoke::Burn;
}

// Pieces that are gone are skipped. The result holds plain pointers, so use it at once, as
// FillAndMelt does, and do not keep it across a wait.
std::vector<Ore*> MeltingZone::GetOresList(const std::vector<Ref<Ore>>& ores, bool targetIsMelt) {
  std::vector<Ore*> out;
  for (const Ref<Ore>& piece : ores)
    if (Ore* ore = piece.Get(); ore && ore->isMelting == targetIsMelt) out.push_back(ore);
  return out;
}

Ore* MeltingZone::GetLowestOre(const std::vector<Ore*>& ores) {
  Ore* lowest = nullptr;
  for (Ore* ore : ores)
    if (!lowest || ore->transform()->localPosition().y < lowest->transform()->localPosition().y) lowest = ore;
  return lowest;
}

}  // namespace hs
