/*
 * Holds the shared opening and closing of a step in which the player swipes a blade held by a rig.
 * The rig is spawned first, then takes the level's blade, and only then can the wielding begin.
 * The swipe state and follow handle belong to the caller, who passes the same ones to the end.
 */
#include "game/forging/WieldingSetUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/forging/ForgingHelpers.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {}  // namespace

// Returns null when the manager, the template or its component is absent; HandBladeToRig accepts
// that null and reports it.
BladeAnimFormat* SpawnBladeRig(Transform* spawnTr) {
  const ResourceManager* resources = ResourceManager::Instance();
  const GameObject* original = resources ? resources->bladeAnimFormatTemplate.Get() : nullptr;
  const BladeAnimFormat* rigTemplate = original ? original->GetComponent<BladeAnimFormat>() : nullptr;
  if (!rigTemplate) return nullptr;
  BladeAnimFormat* rig = Instantiate(rigTemplate, spawnTr);
  rig->transform()->SetLocalPosition(Vector3(0.f));
  rig->transform()->SetLocalRotation(kIdentityRotation);
  return rig;
}

// Null tells the caller to skip the step, and the blade is then left under its old parent.
Blade* HandBladeToRig(const LevelStage* stage, BladeAnimFormat* rig, const char* step) {
  Blade* blade = stage ? stage->NowBlade() : nullptr;
  if (!blade || !rig || !rig->equipTr) {
    Log::Error(step, ": the level has no blade or no rig to hold it; the step is skipped");
    return nullptr;
  }
  blade->transform()->SetParent(rig->equipTr.Get(), true);
  return blade;
}

// The rig comes as a Ref because the follow routine runs on over later frames, when the rig may be
// gone.
Transform* BeginWielding(Component& step, Blade& blade, Ref<BladeAnimFormat> rig, WieldingSwipe& swipe,
                         RigIdle idle, RoutineHandle& follow) {
  Transform* tip = MakeBladeTip(blade);
  SetTutorial(TutorialMent::SwerveToCut, true);
  // The finger target is placed first: the follow measures from its rest point.
  swipe.Begin(*tip);
  follow = step.StartRoutine(BladeFollowRoutine(rig, swipe.lookTargetPoint, swipe.restPoint, idle));
  if (BladeAnimFormat* r = rig.Get()) idle(*r, true);
  return tip;
}

void EndWielding(Component& step, BladeAnimFormat* rig, Blade* blade, WieldingSwipe& swipe, RigIdle idle,
                 RoutineHandle& follow) {
  // Stopped before the rig is reset, so the follow cannot turn it again afterwards.
  step.StopRoutine(follow);
  if (rig) {
    rig->LookRotateToStab(false);
    idle(*rig, true);
  }
  swipe.TouchEnded(blade);
  // Lifting the finger shows the prompt again; with nothing left to swipe it would linger over the
  // after-level pop-ups.
  SetTutorial(TutorialMent::SwerveToCut, false);
}

}  // namespace hs
