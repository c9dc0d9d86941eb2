#include "engine/render/Camera.h"

#include "engine/core/Scene.h"

namespace hs {

Camera* Camera::main() {
  Scene* scene = Scene::Active();
  if (!scene) return nullptr;
  for (Camera* camera : scene->FindObjectsOfType<Camera>())
    if (camera->enabled() && camera->gameObject()->name() == "Main Camera") return camera;
  return nullptr;
}

}  // namespace hs
