/*
 * Takes the blade from the end of the previous step to a finished sword: tools away, cooling if
 * needed, standing up, a handle, then the closing effects, each awaited before the next begins.
 * The level type picks between the player's choice from the list and EquipAuto, which also stands
 * in when the list is missing; both ways meet in WhenHandleMakingOverRoutine. The stage is reached
 * through stageManager and looked up again after waits instead of being kept across them. A
 * missing blade, sword or rig skips its own part and the step still runs to its end.
 */
#include "game/forging/HandleMakingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/effects/SoundManager.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/ToolsParent.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeHandle.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs {
void HandleMakingZone::Awake() {
  resourceManager = ResourceManager::Instance();
  stageManager = LevelStage::Instance();
}

void HandleMakingZone::InitializeZone() {}

Routine HandleMakingZone::StepRoutine(StepContext context) {
  const LevelType levelType = context.levelType;
  // The routine is the zone's own, so `this` holds at every resume; the stage and blade may not.
  PutToolsAway(true);
  if (const LevelStage* stage = stageManager.Get()) {
    // Grinding ends by cooling the blade; anything else leaves it hot from the pour.
    if (stage->StepNameAt(-1) != StepName::Grinding)
      if (Blade* blade = stage->NowBlade()) {
        // The sound is started before the wait so that it plays over the cooling; after the
        // co_await it would come when the blade is already cold.
        PlaySound(SoundName::Cooling);
        co_await blade->SetBladeAndDirtyObjectsHeatingPerone(kCoolingSeconds);
      }
  }
  // Looked up again because the cooling above may have taken kCoolingSeconds. With no blade the
  // move is skipped and the handle part follows at once.
  if (Blade* blade = stageManager ? stageManager->NowBlade() : nullptr)
    co_await blade->MoveBlade(transform()->position(), Euler(kStandUpDegrees), kStandUpSpeed, false);

  switch (levelType) {
    case LevelType::SpecialStage:
    case LevelType::BonusStage: {
      const LevelStage* stage = stageManager.Get();
      const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
      EquipAuto(sword ? sword->PairedBladeHandle() : nullptr);
      // EquipAuto only starts the fit and returns, so this wait of the same length keeps the
      // closing effects from starting while the handle is still rising.
      co_await WaitSeconds(kAutoFitSeconds);
      break;
    }
    case LevelType::StandardStage: co_await ChooseHandleRoutine(); break;
  }
  co_await WhenHandleMakingOverRoutine();
}

Routine HandleMakingZone::ChooseHandleRoutine() {
  UIManager* ui = UIManager::Instance();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(ItemType::BladeHandle) : nullptr;
  // An empty Ref covers every way the list can be missing: no UI manager, no plan for handles, or
  // a plan whose list is gone. One test below handles them all.
  const Ref<ItemScrollView> list = plan ? plan->itemScrollView : Ref<ItemScrollView>();
  if (!list) {
    // Without the list the player could never go on: fit the paired handle instead.
    Log::Error("handle making: there is no handle list; the paired handle is fitted");
    const LevelStage* stage = stageManager.Get();
    const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
    EquipAuto(sword ? sword->PairedBladeHandle() : nullptr);
    co_await WaitSeconds(kAutoFitSeconds);
    co_return;
  }
  // This hint is turned off in WhenHandleMakingOverRoutine, not here. The paths that never show it
  // pass through the same call.
  SetTutorial(TutorialMent::ChooseYourHandle, true);
  list->SetOn(true, false, true);
  co_await list->AwaitNextBtnClickedRoutine();
}

// Both the template and the blade's socket are checked before anything is created, so a failed
// call leaves no stray handle in the stage.
void HandleMakingZone::EquipAuto(const BladeHandle* bladeHandleTemplate) {
  LevelStage* stage = stageManager.Get();
  Blade* blade = stage ? stage->NowBlade() : nullptr;
  const Transform* point = blade ? blade->bladeHandlePoint.Get() : nullptr;
  if (!bladeHandleTemplate || !point) {
    Log::Error("handle making: no paired handle or no blade socket to fit it to");
    return;
  }
  bladeHandleTemplate->EnsureLoaded();
  BladeHandle* handle = Instantiate(bladeHandleTemplate, stage->stageEnv.Get());
  // The copy starts straight below the socket: with the socket at height 5 it begins at height 1
  // and has kAutoFitSeconds to cover the 4 units.
  handle->transform()->SetPosition(point->position() - Vector3(0.f, kHandleDropBelow, 0.f));
  handle->gameObject()->SetActive(true);  // catalogue templates are kept inactive
  blade->EquipBladeHandleOnHere(handle, kAutoFitSeconds);
}

Routine HandleMakingZone::WhenHandleMakingOverRoutine() {
  if (LevelStage* stage = stageManager.Get()) stage->SetStepCameraIndex(StepName::HandleMaking, 1);
  SetTutorial(TutorialMent::ChooseYourHandle, false);
  // The rig was set down at the zone when the step began, so here the tools are only put away and
  // the rig is not moved again.
  PutToolsAway(false);
  PlayParticleAtBlade(ParticleTypeName::CompleteSword_Gather);
  const LevelStage* stage = stageManager.Get();
  // Without a sword set the performance is left out, but the completion burst and its sound still
  // follow.
  if (SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr)
    co_await sword->SwordCompletedPerformanceRoutine();
  PlayParticleAtBlade(ParticleTypeName::CompleteSword);
  PlaySound(SoundName::SwordComplete);
  co_await WaitSeconds(kClosingSeconds);
}

void HandleMakingZone::PutToolsAway(bool placeAtZone) {
  LevelStage* stage = stageManager.Get();
  ToolsParent* rig = stage ? stage->nowToolsParent.Get() : nullptr;
  if (!rig) return;
  rig->MakeToolInfo(ToolName::None, true);
  if (placeAtZone) rig->SetTargetPos(transform()->position(), false);
}

void HandleMakingZone::PlayParticleAtBlade(ParticleTypeName particleTypeName) {
  const Blade* blade = stageManager ? stageManager->NowBlade() : nullptr;
  ParticleManager* particles = ParticleManager::Instance();
  const ParticlePlan* plan = particles ? particles->GetParticle(particleTypeName) : nullptr;
  // The bursts belong to the zone, so a blade moved on later leaves them where the sword was made.
  if (blade && plan) plan->ParticleInstantiatePlay(transform(), blade->transform()->position());
}

}  // namespace hs
