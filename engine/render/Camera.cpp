#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace hs {

namespace {

bool IsMainCamera(const Camera& camera) {
  return camera.enabled() && camera.gameObject()->activeInHierarchy() &&
         camera.gameObject()->name() == "Main Camera";
}

}  // namespace

Camera* Camera::main() {
  Scene* scene = Scene::Active();
  if (!scene) return nullptr;
  // Asked many times a frame (every drop of a pour turns to it) while objects come and go, and each
  // new object would make the search walk every component again: the last answer holds as long as
  // it is still this scene's main camera.
  static Ref<Camera> last;
  if (Camera* camera = last.Get(); camera && camera->scene() == scene && IsMainCamera(*camera)) return camera;
  last = nullptr;
  for (Camera* camera : scene->FindObjectsOfType<Camera>())
    if (IsMainCamera(*camera)) {
      last = camera;
      return camera;
    }
  return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Matrix4 Camera::worldToCameraMatrix() const {
  const Matrix4 rotation = glm::mat4_cast(transform()->rotation());
  Matrix4 cameraToWorld = rotation;
  cameraToWorld[3] = Vector4(transform()->position(), 1.f);
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  // Left-handed perspective: keeps x right and y up and looks down +z, which is exactly our frame.
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  const float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
  const float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.f);
  return Ray(transform()->position(), transform()->rotation() * local);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 local = Vector3(worldToCameraMatrix() * Vector4(worldPoint, 1.f));
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float depth = local.z;
  const float w = std::abs(depth) > 1e-6f ? depth : 1e-6f;
  const float ndcX = local.x / (w * tanHalf * aspect());
  const float ndcY = local.y / (w * tanHalf);
  return {(ndcX + 1.f) * 0.5f * static_cast<float>(pixelWidth()),
          (ndcY + 1.f) * 0.5f * static_cast<float>(pixelHeight()), depth};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  const Ray ray = ScreenPointToRay(screenPoint);
  // The ray's direction has unit length; its forward component scales distance to depth.
  const float along = glm::dot(ray.direction, transform()->forward());
  return ray.origin + ray.direction * (screenPoint.z / along);
}

}  // namespace hs
