#pragma once
// The piñata of a bonus level: a body of parts that pops on every hit and breaks apart at the end.
//
//   pinata->InitializePinata(cuttingMask);    // trigger boxes on the parts, all on the cutting layer
//   pinata->WieldedScalePinata(0.1f, 1.1f);    // a hit: the body pops along wieldedScaleCurv
//   pinata->BreakPinataBody();                  // the parts fly apart as rigid bodies
//
// Each pop starts again from the body's initial scale, so quick hits restart it instead of
// stacking. The pop runs on the piñata.

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Layers.h"

namespace hs {

class Pinata final : public ComponentT<Pinata> {
 public:
  // Breaking apart: each part is pushed away from the body's centre by its offset times a factor
  // drawn in kBreakPush (a force, not an impulse), and spun by up to kBreakSpin on every axis.
  static constexpr Vector2 kBreakPush{6.f, 8.f};
  static constexpr float kBreakSpin = 20.f;

  Ref<Transform> pinataBody;                    // holds the body parts
  std::vector<Ref<Transform>> pinataBodyParts;  // the body's direct children, made by Bake
  RoutineHandle nowWieldedScalePinataRoutine;
  AnimationCurve wieldedScaleCurv;  // the pop: 0 at the initial scale, 1 at the full pop
  Vector3 pinataModelInitialScale{1.f};

  // Content preparation: the parts are the body's direct children, in child order.
  void Bake();
  void InitializePinata(LayerMask cuttingLayerMask);
  void WieldedScalePinata(float totalTime, float scaleMul);
  void BreakPinataBody();

  void VisitRefs(RefVisitor& v) override { v(pinataBody, pinataBodyParts, nowWieldedScalePinataRoutine); }

 private:
  Routine WieldedScalePinataRoutine(float totalTime, float scaleMul);
};

}  // namespace hs
