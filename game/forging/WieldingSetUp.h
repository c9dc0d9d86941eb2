#pragma once
// How the wielding and piñata steps set up and close the sword in the rig's hand: the level's
// blade, the rig copied into the step's spawn point, then (once the blade is in the rig's hand) its
// tip, the swerve prompt, the finger target and the rig's follow; at the end, the follow stopped,
// the rig settled and the prompt gone.
//
//   nowBladeAnimFormat = SpawnBladeRig(bladeAnimFormatSpawnTr.Get());
//   Ref<Blade> blade = HandBladeToRig(stageManager.Get(), nowBladeAnimFormat.Get(), "wielding");
//   co_await blade->MoveBlade(Vector3(0.f), kIdentityRotation, 1.f, true);
//   bladeTipTr = BeginWielding(*this, *blade, nowBladeAnimFormat, swipe, &IdleRig, followRoutine);
//   ... the step's frames ...
//   EndWielding(*this, nowBladeAnimFormat.Get(), blade, swipe, &IdleRig, followRoutine);

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/forging/WieldingSwipe.h"

namespace hs {

class Blade;
class BladeAnimFormat;
class LevelStage;

// A copy of the resource registry's rig under `spawnTr`, at its origin; nullptr without a template.
BladeAnimFormat* SpawnBladeRig(Transform* spawnTr);

// The level's blade made a child of the rig's hand, keeping its place for the move into it; nullptr,
// with an error line naming `step`, when there is no blade or no rig to hold it.
Blade* HandBladeToRig(const LevelStage* stage, BladeAnimFormat* rig, const char* step);

// With the blade in the rig's hand: makes the blade tip, shows the swerve prompt, puts the finger
// target at rest, starts the rig's follow as `step`'s routine (its handle in `follow`) and idles
// the rig. Returns the blade tip.
Transform* BeginWielding(Component& step, Blade& blade, Ref<BladeAnimFormat> rig, WieldingSwipe& swipe,
                         RigIdle idle, RoutineHandle& follow);

// The step is over, even with the finger still down: the follow stops, the rig stops stab-looking
// and idles, the finger's trail goes and the swerve prompt with it.
void EndWielding(Component& step, BladeAnimFormat* rig, Blade* blade, WieldingSwipe& swipe, RigIdle idle,
                 RoutineHandle& follow);

}  // namespace hs
