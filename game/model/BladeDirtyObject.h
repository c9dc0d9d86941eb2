#pragma once
// One rough lump on a freshly poured blade. The grinding step wears its grinding life down while
// the grinder touches it; once worn through it can be knocked off, and flies away as a loose body.
// Once it lies still it settles: it keeps its place and its collider, and its body leaves the
// simulation, so the lumps of a level cost nothing once the grinding is over. A template may carry
// that body switched off: knocking off and settling then switch it on and off, and the step adds
// or removes no component while it plays (each would make the scene list its components anew).
//
//   if (lump->IsGrindingEnable()) lump->CastAway();
//   lump->Settle();  // at the end of the step, wherever it is

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

class BoxCollider;
class Renderer;

class BladeDirtyObject final : public ComponentT<BladeDirtyObject> {
 public:
  Vector2 grindingHpRange{0.01f, 0.65f};  // seconds of grinder contact, min and max
  float nowGrindingHP = 0.f;              // drawn when first enabled
  bool isCastAway = false;

  bool IsGrindingEnable() const { return nowGrindingHP <= 0.f; }
  BoxCollider* ThisCol() const;
  Renderer* ThisRend() const;
  // Main colour and "_HeatingPerone" of the lump's own material instance.
  Color MetalColor() const;
  void SetMetalColor(const Color& color);
  float MetalHeatingPerone() const;
  void SetMetalHeatingPerone(float value);

  void OnEnable() override;
  // Draws the grinding life and makes the collider a trigger.
  void InitializeBladeDirtyObj();
  // Once only: off the blade under the level's leftovers, onto the collided-with-bottom layer, solid,
  // with a rigid body (its own switched on, or a new one), one impulse, then cools over a second.
  void CastAway();
  Routine SetHeatingRoutine(float targetF, float totalTime);
  // A knocked-off lump whose path over kRestSeconds is shorter than kRestDistance lies still. The
  // path, not the net move: a window around the top of a throw straight up starts and ends at one
  // height, yet a flying lump covers at least g * kRestSeconds^2 / 4 (2.5 cm) in it.
  static constexpr float kRestDistance = 0.008f;
  static constexpr float kRestSeconds = 0.1f;
  // Switches off the loose body of a knocked-off lump where it is now; the lump stays a solid,
  // static collider. Nothing for a lump still on the blade or one already settled.
  void Settle();
  bool isSettled() const { return settled_; }

 private:
  Routine SettleWhenStillRoutine();

  bool initialized_ = false;
  bool settled_ = false;
  RoutineHandle settling_;
};

}  // namespace hs
