#pragma once
// The rig that holds the sword in the wielding steps: a small skeleton whose main bone the steps
// turn towards the swipe, an equip point the blade is made a child of, and a two-slot clip player.
// Four motion routines move it, one of each kind at a time (a start stops the running one):
// move and rotate the rig, pose the equip point for a look direction, and turn the rig's up axis
// towards `lookPoint` (the stab-look, which runs until stopped).
//
//   rig->PlayAnim(BladeAnimFormatAnimTypeName::Idle, 1.f);
//   rig->SetBladeLook(true, BladeLookDirection::Forward, 0.25f, false);
//   rig->LookRotateToStab(true);              // lookPoint is written every frame by the step
//   rig->MoveBladeLocal(true, {0, 0, 0}, 0.4f, false);
//
// The routines run on the rig, so they end with it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace hs {

class SimpleAnimator;

enum class BladeAnimFormatAnimTypeName : int32_t { None = 0, Idle = 1, Wielding = 2, WieldingQuick = 3 };

enum class BladeLookDirection : int32_t { Right = 0, Forward = 1 };

struct BladeAnimFormatAnimPlan {
  BladeAnimFormatAnimTypeName bladeAnimFormatAnimTypeName = BladeAnimFormatAnimTypeName::None;
  std::vector<std::shared_ptr<const AnimationClip>> clips;  // the first is played
};

struct BladeLookPlan {
  BladeLookDirection bladeLookDiretion = BladeLookDirection::Right;
  Ref<Transform> lookTr;  // inside the rig: the equip point's local pose for this direction

  void VisitRefs(RefVisitor& v) { v(lookTr); }
};

class BladeAnimFormat final : public ComponentT<BladeAnimFormat> {
 public:
  Ref<Transform> equipTr;
  Ref<Transform> mainBone;
  Ref<SimpleAnimator> simpleAnimator;
  std::vector<BladeAnimFormatAnimPlan> bladeAnimFormatAnimPlans;
  RoutineHandle nowMoveBladeLocalRoutine;
  RoutineHandle nowRotateBladeLocalRoutine;
  std::vector<BladeLookPlan> bladeLookPlans;
  RoutineHandle nowSetBladeLookRoutine;
  RoutineHandle nowLookRotateBoneToStabRoutine;
  Vector3 lookPoint{0.f};  // world

  const BladeAnimFormatAnimPlan* GetBladeAnimFormatAnimPlan(BladeAnimFormatAnimTypeName type) const;
  // The clip played: none for None, which hands the player an empty clip.
  std::shared_ptr<const AnimationClip> PlayAnim(BladeAnimFormatAnimTypeName type, float speed);

  // With `on` false each of these only stops its running routine.
  void MoveBladeLocal(bool on, Vector3 targetPos, float totalTime, bool isWorldPos);
  void RotateBladeLocal(bool on, Quaternion targetLocalRot, float totalTime);
  const BladeLookPlan* GetBladeLookPlan(BladeLookDirection direction) const;
  void SetBladeLook(bool on, BladeLookDirection directionName, float totalTime, bool isImmediately);
  void LookRotateToStab(bool on);

  void VisitRefs(RefVisitor& v) override {
    v(equipTr, mainBone, simpleAnimator, nowMoveBladeLocalRoutine, nowRotateBladeLocalRoutine, bladeLookPlans,
      nowSetBladeLookRoutine, nowLookRotateBoneToStabRoutine);
  }

 private:
  Routine MoveBladeLocalRoutine(Vector3 targetPos, float totalTime, bool isWorldPos);
  Routine RotateBladeLocalRoutine(Quaternion targetLocalRot, float totalTime);
  Routine SetBladeLookRoutine(Ref<Transform> lookTr, float totalTime);
  Routine LookRotateBoneToStabRoutine();
};

}  // namespace hs
