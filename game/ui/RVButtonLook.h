#pragma once
// The look of a pop-up's video offer buttons: from scene start, every frame, each button takes
// presses exactly while a rewarded video is ready and each spinner shows exactly while none is.
//
//   auto* look = panel->AddComponent<RVButtonLook>();
//   look->rvButtons = {claimButton};
//   look->loadingCircles = {spinner};
//
// In the first frame the buttons are made interactable and the spinners hidden, so a pop-up that
// opens before the broker answers still starts on its ready look.

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/anim/SimpleRotating.h"

namespace hs {

class RVButtonLook final : public ComponentT<RVButtonLook> {
 public:
  // Content.
  std::vector<Ref<Button>> rvButtons;
  std::vector<Ref<SimpleRotating>> loadingCircles;

  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(rvButtons, loadingCircles, lookRoutine_); }

 private:
  void Apply(bool ready);
  Routine LookRoutine();
  RoutineHandle lookRoutine_;
};

}  // namespace hs
