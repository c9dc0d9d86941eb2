#pragma once
// What the rest of the game asks of the scene cycle: the main camera, the camera jolt, and the move
// to another scene. The game manager (game/flow) is the one implementation; steps, the sword and
// the missions reach it through this base, so they need not know how the cycle runs.
//
//   GameFlow::Instance()->CameraShake(0.05f, 0.05f);      // per hit
//   GameFlow::Instance()->MakeScene(SceneName::InGame);   // from the mission pop-up
//
// The jolt only moves `cameraShakeOffset`; the manager's camera follow adds it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "game/common/SceneName.h"

namespace hs {

class GameFlow : public Component {
 public:
  static GameFlow* Instance();

  Ref<Camera> mainCamera;  // taken at creation
  RoutineHandle nowCameraShakingRoutine;
  Vector3 cameraShakeOffset{0.f};

  virtual void MakeScene(SceneName target) = 0;
  // Shakes the camera by up to `shakeRadius` for `shakeSec` seconds, then eases it back over 0.1 s;
  // a new jolt replaces the running one. With reduced motion on there is no jolt.
  void CameraShake(float shakeRadius, float shakeSec);

  void VisitRefs(RefVisitor& v) override { v(mainCamera, nowCameraShakingRoutine); }

 private:
  Routine CameraShakeRoutine(float shakeRadius, float shakeSec);
};

}  // namespace hs
