#pragma once
// One mission pop-up window (a standard, special or bonus order): the mission's finished sword
// rendered by its preview camera, the sword's name, and the accept and deny buttons, which go to
// the MissionManager. A window that offers its level for a video shows a spinner in place of the
// video badge while no video is ready.
//
//   popUp->InitializeMissionPopUp(*missions->nowMissionTarget());   // before it is shown

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/MissionManager.h"
#include "game/items/MissionWindow.h"

namespace hs {

class MissionPopUp final : public ComponentT<MissionPopUp, MissionWindow> {
 public:
  // Content.
  Ref<Text> descText;             // may be absent
  Ref<GameObject> loadingCircle;  // may be absent
  Ref<Button> rvImageParent;      // the video button

  void InitializeMissionPopUp(const MissionTarget& target) override;
  // Through StaticMethod::CustomSetActive, so the window plays its show animation.
  void SetShown(bool b) override;

  void Start() override;
  void VisitRequiredRefs(RequiredRefs& r) const override { r("rvImageParent", rvImageParent); }
  void VisitRefs(RefVisitor& v) override { v(descText, loadingCircle, rvImageParent, readyRoutine_); }

 private:
  Routine RVReadyRoutine();
  RoutineHandle readyRoutine_;
};

}  // namespace hs
