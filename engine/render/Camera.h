#pragma once
// A perspective camera. Looks along its transform's +z, +y up; screen pixels have their origin at
// the lower-left corner.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace hs {

class Camera final : public ComponentT<Camera> {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 200.f;
  Color backgroundColor = Color::Hex(0x2b2420);
  uint32_t cullingMask = 0xffffffffu;  // layers drawn
  int depth = 0;                       // lower draws first

  // The first enabled camera on an active object whose object is named "Main Camera".
  static Camera* main();
};

}  // namespace hs
