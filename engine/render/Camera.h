#pragma once
// A perspective camera. Looks along its transform's +z, +y up; screen pixels have their origin at
// the lower-left corner. The only change to OpenGL's frame is in projectionMatrix().
//
//   Camera* cam = Camera::main();
//   Ray ray = cam->ScreenPointToRay(Input::mousePosition());
//   Vector3 s = cam->WorldToScreenPoint(target);   // x, y pixels; z = distance along forward
//
// A camera with a target texture renders into it (before the cameras that draw to the screen)
// and maps points in that texture's pixels; otherwise it uses the Screen size.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/render/Texture.h"

namespace hs {

enum class CameraClearFlags {
  SolidColor,      // backgroundColor everywhere
  SoftBackground,  // a gentle vertical gradient and vignette around backgroundColor
  DepthOnly,       // keeps what earlier cameras drew
};

class Camera final : public ComponentT<Camera> {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 200.f;
  Color backgroundColor = Color::Hex(0x2b2420);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  uint32_t cullingMask = 0xffffffffu;      // layers drawn
  int depth = 0;                           // lower draws first
  std::shared_ptr<Texture> targetTexture;  // a render target, or null for the screen

  // The first enabled camera on an active object whose object is named "Main Camera".
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  // World to camera: camera-local axes (right, up, forward), unscaled.
  Matrix4 worldToCameraMatrix() const;
  // Camera to OpenGL clip space: +z forward becomes GL's -z, depth -1..1 over near..far.
  Matrix4 projectionMatrix() const;

  // A ray from the camera's position through the screen point (pixels, lower-left; z ignored).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  // Pixels, lower-left origin; z is the distance in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // The inverse: screenPoint.z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
};

}  // namespace hs
