#include "game/anim/SimpleRotating.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hs {

void SimpleRotating::RotateStart(bool b) {
  StopRoutine(nowRotatingRoutine);
  if (b) nowRotatingRoutine = StartRoutine(RotatingRoutine());
}

void SimpleRotating::OnEnable() {
  if (playOnAwake) RotateStart(true);
}

void SimpleRotating::Start() {
  if (playOnAwake) RotateStart(true);
}

Routine SimpleRotating::RotatingRoutine() {
  if (!IsPersistantRotate()) co_return;
  // The routine is owned by this component and stops with its object, so `this` stays valid.
  for (;;) {
    transform()->Rotate(persistantRotatingVec * Time::fixedDeltaTime(), Space::Self);
    co_await NextPhysicsStep();
  }
}

}  // namespace hs
