#pragma once
// Stand-in until missions land: keeps a mission target and a pop-up flag; the pop-up's accept and
// deny change the scene.

#include "engine/core/Component.h"

namespace hs {

struct MissionTarget {
  bool hasSwordSet = false;  // the real target names a sword set, handle and ore
};

class MissionManager final : public ComponentT<MissionManager> {
 public:
  static MissionManager* Instance();
  MissionTarget* nowMissionTarget() { return hasTarget_ ? &target_ : nullptr; }
  void ReselectMissionByLevelProgressIndex();
  void SetOnWithInitializePopUp(bool b);
  bool isPopUpShown() const { return popUpShown_; }
  void OnClickedBtn_Accept();
  void OnClickedBtn_Deny();

 private:
  MissionTarget target_;
  bool hasTarget_ = false;
  bool popUpShown_ = false;
};

}  // namespace hs
