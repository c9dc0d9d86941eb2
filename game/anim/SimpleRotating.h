#pragma once
// Turns its object steadily about its own axes, on every physics step.
//
//   auto* fan = blades->AddComponent<SimpleRotating>();
//   fan->persistantRotatingVec = {0, 0, 180};   // degrees per second about own x, y, z
//
// With playOnAwake the rotation starts when the component is enabled and is restarted when the
// scene starts it; RotateStart switches it by hand.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

class SimpleRotating final : public ComponentT<SimpleRotating> {
 public:
  enum class RotatingPattern : int32_t { PersistantRotate = 0 };

  // Stops the running rotation, and starts a new one when b is true.
  void RotateStart(bool b);
  bool IsPersistantRotate() const { return nowRotatingPattern == RotatingPattern::PersistantRotate; }

  void OnEnable() override;
  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(nowRotatingRoutine); }

  RotatingPattern nowRotatingPattern = RotatingPattern::PersistantRotate;
  bool playOnAwake = true;
  Vector3 persistantRotatingVec{0.f};
  RoutineHandle nowRotatingRoutine;

 private:
  Routine RotatingRoutine();
};

}  // namespace hs
