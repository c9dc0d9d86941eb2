#pragma once
// Marker components whose own transform is the pose the main camera or light eases toward.
// GameManager does the easing every frame; these only carry the pose and the speeds.

#include "engine/core/Component.h"

namespace hs {

class CameraPlan final : public ComponentT<CameraPlan> {
 public:
  float cameraPosSpeed = 2.5f;  // 1/s: fraction of the remaining distance closed per second
  float cameraRotSpeed = 2.5f;  // 1/s, for the rotation
  float fovOffset = 0.f;        // degrees added to GameManager::standardFov

  // Authoring: puts the main camera on this plan's local pose (read as world).
  void PreviewCameraPlan() const;
};

class LightPlan final : public ComponentT<LightPlan> {
 public:
  float lightRotSpeed = 1.f;  // fraction of the remaining rotation closed per frame

  // Authoring: gives the main light this plan's local rotation.
  void PreviewCameraPlan() const;
};

}  // namespace hs
