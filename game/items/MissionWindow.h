#pragma once
// What the missions ask of one mission pop-up window: show a target, and show or hide the window
// (through its show animation where it has one). The mission pop-up (game/ui) is the one
// implementation; a window without one is shown and hidden plainly.
//
//   if (auto* window = popUp->GetComponent<MissionWindow>()) window->InitializeMissionPopUp(target);

#include "engine/core/Component.h"

namespace hs {

struct MissionTarget;

class MissionWindow : public Component {
 public:
  virtual void InitializeMissionPopUp(const MissionTarget& target) = 0;
  virtual void SetShown(bool b) = 0;
};

}  // namespace hs
