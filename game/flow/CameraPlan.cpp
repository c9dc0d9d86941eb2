/*
 * Copies a plan's local pose straight onto the main camera, or its rotation onto the main light,
 * without easing; with no camera or GameManager nothing happens.
 */
#include "game/flow/CameraPlan.h"

#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"

namespace hs {

void CameraPlan::PreviewCameraPlan() const {
  Camera* camera = Camera::main();
  if (!camera) return;
  camera->transform()->SetPosition(transform()->localPosition());
  camera->transform()->SetLocalRotation(transform()->localRotation());
}

void LightPlan::PreviewCameraPlan() const {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->mainLight->transform()->SetLocalRotation(transform()->localRotation());
}

}  // namespace hs
